/*
 * Plays clips through OpenAL while keeping a play position of its own for every voice. play and
 * playOneShot build a Voice, startVoice lends it an OpenAL source and a cached buffer, onFrameEnd
 * updates and ages it, and endVoice hands the source back to freeSources_ for reuse. A voice that
 * gets no source is still timed, so callers see the same starts and ends when nothing can be
 * heard. Voices hold a plain pointer to their AudioSource and onFrameEnd reads through it, so
 * release has to run before a source is destroyed.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

namespace {

struct LoopbackApi {
  LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
  LPALCISRENDERFORMATSUPPORTEDSOFT formatSupported = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  bool ok() const { return open && formatSupported && render; }
};

// Looks the extension functions up once, on first use. If the extension is absent all three
// pointers stay null, and ok() tells openLoopback to give up before calling through them.
const LoopbackApi& loopbackApi() {
  static const LoopbackApi api = [] {
    LoopbackApi a;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return a;
    a.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    a.formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    a.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return a;
  }();
  return api;
}

ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }

// Both helpers keep NaN and infinity away from OpenAL and from the play positions. A non-finite
// pitch becomes normal speed, a non-finite volume becomes silence.
float sanePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, 16.0f) : 1.0f; }
float saneVolume(float v) { return std::isfinite(v) ? clamp01(v) : 0.0f; }

}  // namespace

// output_ takes the requested mode only after opening succeeded. Asking for Silent opens nothing
// and ends in the same state as a failed open.
AudioSystem::AudioSystem(AudioOutput output, std::string deviceName, int loopbackSampleRate) {
  bool ok = false;
  if (output == AudioOutput::Device) ok = openDevice(deviceName);
  if (output == AudioOutput::Loopback) {
    // A loopback device needs no output backend: keep OpenAL from probing the system's
    // sound servers, which costs a noticeable part of a headless start.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The variable must be set before this first OpenAL call to have an effect. The final 0 in
    // setenv keeps a value the user has already chosen.
    ok = openLoopback(loopbackSampleRate);
  }
  output_ = ok ? output : AudioOutput::Silent;
}

// Ending the voices first moves their OpenAL sources into freeSources_, the list from which
// closeDevice deletes them.
AudioSystem::~AudioSystem() {
  while (!voices_.empty()) endVoice(voices_.size() - 1);
  closeDevice();
}

AudioSystem* AudioSystem::of(const World& world) { return world.system<AudioSystem>(); }

bool AudioSystem::openDevice(const std::string& name) {
  ALCdevice* d = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!d) {
    Log::warning("audio: cannot open the output device" + (name.empty() ? std::string() : " '" + name + "'") +
                 "; the game runs silent");
    return false;
  }
  ALCcontext* c = alcCreateContext(d, nullptr);
  if (!c || !alcMakeContextCurrent(c)) {
    Log::warning("audio: the output device refused a context; the game runs silent");
    if (c) alcDestroyContext(c);
    alcCloseDevice(d);
    return false;
  }
  device_ = d;
  context_ = c;
  ALCint rate = 0;
  alcGetIntegerv(d, ALC_FREQUENCY, 1, &rate);
  sampleRate_ = rate;
  return true;
}

bool AudioSystem::openLoopback(int rate) {
  const LoopbackApi& api = loopbackApi();
  if (!api.ok()) {
    Log::warning("audio: OpenAL has no loopback device; the game runs silent");
    return false;
  }
  ALCdevice* d = api.open(nullptr);
  if (!d) {
    Log::warning("audio: cannot open the loopback device; the game runs silent");
    return false;
  }
  // The rate is checked before the context exists, because rendering later relies on exactly this
  // format: interleaved stereo floats.
  if (rate <= 0 || !api.formatSupported(d, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    Log::warning("audio: the loopback device cannot render stereo floats at " + std::to_string(rate) +
                 " Hz; the game runs silent");
    alcCloseDevice(d);
    return false;
  }
  // Name and value pairs, ended by the single 0. HRTF is turned off so that no headphone filtering
  // alters the rendered samples.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               rate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  ALCcontext* c = alcCreateContext(d, attributes);
  if (!c || !alcMakeContextCurrent(c)) {
    Log::warning("audio: the loopback device refused a context; the game runs silent");
    if (c) alcDestroyContext(c);
    alcCloseDevice(d);
    return false;
  }
  device_ = d;
  context_ = c;
  sampleRate_ = rate;
  return true;
}

// Sources go before buffers, since OpenAL refuses to delete a buffer that a source still uses. The
// context is made non-current before it is destroyed, and the device closes last.
void AudioSystem::closeDevice() {
  if (!context_) return;
  bind();
  for (unsigned s : freeSources_) alDeleteSources(1, &s);
  freeSources_.clear();
  for (auto& [serial, b] : buffers_) alDeleteBuffers(1, &b.buffer);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(ctx(context_));
  alcCloseDevice(dev(device_));
  context_ = device_ = nullptr;
}

// OpenAL calls act on the current context, which is shared by the whole process, so another
// AudioSystem may have switched it since the last call. Does nothing without a context.
void AudioSystem::bind() const {
  if (context_ && alcGetCurrentContext() != ctx(context_)) alcMakeContextCurrent(ctx(context_));
}

void AudioSystem::setMasterVolume(float volume) {
  masterVolume_ = saneVolume(volume);
  if (!context_) return;
  bind();
  alListenerf(AL_GAIN, masterVolume_);
}

// Only a real device mixes on its own and has to be told to stop. In the other modes the early
// return in onFrameEnd is enough to hold everything still.
void AudioSystem::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (output_ != AudioOutput::Device || !alcIsExtensionPresent(dev(device_), "ALC_SOFT_pause_device")) return;
  auto fn = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
      alcGetProcAddress(dev(device_), paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
  if (fn) fn(dev(device_));
}

// Uploads a clip once and shares the buffer between all voices that play it, keyed by the clip's
// serial. Returns 0 on failure, which startVoice treats as a voice without sound. The context must
// already be bound.
unsigned AudioSystem::bufferFor(const AudioClipRef& clip) {
  if (auto it = buffers_.find(clip->serial()); it != buffers_.end()) return it->second.buffer;
  ALuint b = 0;
  // Clears any error left by earlier calls, so that the check below reports only this upload.
  alGetError();
  alGenBuffers(1, &b);
  const auto& s = clip->samples();
  alBufferData(b, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
               static_cast<ALsizei>(s.size() * sizeof(std::int16_t)), clip->sampleRate());
  if (ALenum e = alGetError(); e != AL_NO_ERROR) {
    Log::error("audio: clip '" + clip->name() + "' could not be given to the device (OpenAL error " +
               std::to_string(e) + ")");
    alDeleteBuffers(1, &b);
    return 0;
  }
  // The entry holds the clip weakly, so the cache does not keep it alive; dropUnusedBuffers
  // removes the entry after the clip has gone.
  buffers_[clip->serial()] = Buffer{clip, b};
  return b;
}

void AudioSystem::startVoice(Voice voice) {
  // At the limit one voice has to make room. Voices are stored in starting order, so the first
  // one-shot found is the oldest; if there are only main clips, the voice at index 0 goes.
  if (static_cast<int>(voices_.size()) >= kMaxVoices) {
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
    endVoice(oldest == voices_.end() ? 0 : static_cast<std::size_t>(oldest - voices_.begin()));
  }
  if (context_ && voice.clip->frameCount() > 0) {
    bind();
    if (unsigned buffer = bufferFor(voice.clip)) {
      ALuint s = 0;
      if (!freeSources_.empty()) {
        s = freeSources_.back();
        freeSources_.pop_back();
      } else {
        alGenSources(1, &s);
        // Pins the source to the listener without distance falloff, so mono clips are not
        // positioned in space. The settings stay with the source, so a reused one does not need
        // them again.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0);
      }
      alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
      voice.source = s;
      // Settings go in before playback so the first mixed samples are already right. A new voice's
      // remembered values are -1, which no real setting equals, so everything a reused source had
      // from its last voice is overwritten.
      push(voice);
      alSourcePlay(s);
    }
  }
  voices_.push_back(std::move(voice));
}

// Erasing shifts the later voices down by one, which is why loops that call this run from the
// back.
void AudioSystem::endVoice(std::size_t index) {
  Voice& v = voices_[index];
  if (v.source) {
    bind();
    alSourceStop(v.source);
    // Detaching the buffer allows it to be deleted while the source waits for reuse.
    alSourcei(v.source, AL_BUFFER, 0);
    freeSources_.push_back(v.source);
  }
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Sends only values that differ from those last sent. For example, volume 0.5 with a one-shot
// scale of 0.8 gives gain 0.4, and mute gives 0. One-shots never loop, whatever their owner says.
void AudioSystem::push(Voice& v) {
  if (!v.owner) return;
  float gain = v.owner->mute ? 0.0f : saneVolume(v.owner->volume) * v.volumeScale;
  float pitch = sanePitch(v.owner->pitch);
  int loop = !v.oneShot && v.owner->loop ? 1 : 0;
  if (!v.source) return;
  if (gain != v.gain) alSourcef(v.source, AL_GAIN, v.gain = gain);
  if (pitch != v.pitch) alSourcef(v.source, AL_PITCH, v.pitch = pitch);
  if (loop != v.loop) alSourcei(v.source, AL_LOOPING, (v.loop = loop) ? AL_TRUE : AL_FALSE);
}

// Returns null as soon as the source's clip has been swapped, even though the old voice stays in
// the list until the next onFrameEnd.
const AudioSystem::Voice* AudioSystem::mainVoice(const AudioSource& source) const {
  for (const Voice& v : voices_)
    if (v.owner == &source && !v.oneShot) return v.clip == source.clip ? &v : nullptr;
  return nullptr;
}

// The old main voice is cut even if the source now has no clip; one-shots keep playing.
void AudioSystem::play(AudioSource& source) {
  for (std::size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].owner == &source && !voices_[i].oneShot) endVoice(i);
  if (!source.clip) return;
  Voice v;
  v.owner = &source;
  v.clip = source.clip;
  startVoice(std::move(v));
}

void AudioSystem::playOneShot(AudioSource& source, const AudioClipRef& clip, float volumeScale) {
  if (!clip) return;
  Voice v;
  v.owner = &source;
  v.clip = clip;
  v.oneShot = true;
  v.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  startVoice(std::move(v));
}

void AudioSystem::stop(AudioSource& source) {
  for (std::size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].owner == &source) endVoice(i);
}

void AudioSystem::release(AudioSource& source) { stop(source); }

bool AudioSystem::isPlaying(const AudioSource& source) const {
  for (const Voice& v : voices_)
    if (v.owner == &source && (v.oneShot || v.clip == source.clip)) return true;
  return false;
}

float AudioSystem::time(const AudioSource& source) const {
  const Voice* v = mainVoice(source);
  return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSystem::setTime(AudioSource& source, float seconds) {
  auto* v = const_cast<Voice*>(mainVoice(source));
  if (!v || !std::isfinite(seconds)) return;
  // A time past the end is held at the clip's length, so the next unpaused onFrameEnd ends the
  // voice or wraps it if it loops.
  v->position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(v->clip->length()));
  if (v->source) {
    bind();
    alSourcef(v->source, AL_SEC_OFFSET, static_cast<float>(v->position));
  }
}

void AudioSystem::render(float dt) {
  frame_.clear();
  if (output_ != AudioOutput::Loopback) return;
  // The fraction of a sample is carried over so that rounding never builds up. At 44100 Hz and
  // 0.016 s, 705.6 are due: 705 are rendered and 0.6 is kept, so the next frame has 706.2 due and
  // renders 706.
  samplesDue_ += static_cast<double>(dt) * sampleRate_;
  int n = static_cast<int>(samplesDue_);
  samplesDue_ -= n;
  if (n <= 0) return;
  frame_.resize(static_cast<std::size_t>(n) * kChannels);
  loopbackApi().render(dev(device_), frame_.data(), n);
  if (capture_) captured_.insert(captured_.end(), frame_.begin(), frame_.end());
}

// A playing voice owns its clip, so an expired clip has no voice left and its buffer is attached
// to no source.
void AudioSystem::dropUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

// The order matters: settings are pushed before render so this frame's mix uses them, and
// positions move afterwards so a voice is mixed before it can end.
void AudioSystem::onFrameEnd(World& world) {
  if (paused_) return;
  bind();
  // A source whose clip was changed has stopped.
  for (std::size_t i = voices_.size(); i-- > 0;) {
    Voice& v = voices_[i];
    if (!v.oneShot && v.clip != v.owner->clip)
      endVoice(i);
    else
      push(v);
  }
  const float dt = world.time().deltaTime;
  render(dt);
  for (std::size_t i = voices_.size(); i-- > 0;) {
    Voice& v = voices_[i];
    double length = v.clip->length();
    v.position += static_cast<double>(dt) * sanePitch(v.owner->pitch);
    // The end is decided by this position, not by asking OpenAL, so it also works for voices
    // without a source.
    if (v.position < length) continue;
    // A looping voice keeps its overshoot: position 2.3 in a 2 s clip becomes 0.3. An empty clip
    // is excluded because fmod by zero gives NaN; it ends here instead.
    if (!v.oneShot && v.owner->loop && length > 0)
      v.position = std::fmod(v.position, length);
    else
      endVoice(i);
  }
  if (context_ && ++frames_ % 300 == 0) dropUnusedBuffers();
}

}  // namespace vb
