/*
 * Loads sound files through libsndfile and builds clips from samples in memory. Loading by asset
 * path or resource name resolves to a file path and ends in loadAudioClipFile, which checks only
 * the header and caches a clip without samples. The first call that needs the samples runs
 * decodeFile, once per clip. A bad header is thus reported to the caller, while a failure in the
 * audio data shows up later, in the log.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace vb {

namespace {

// Atomic, so clips made on different threads still get different numbers. Counting starts at 1.
std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> counter{1};
  return counter++;
}

std::unordered_map<std::string, AudioClipRef>& cache() {
  static std::unordered_map<std::string, AudioClipRef> clips;
  return clips;
}

// Opens a file and checks its layout; null with the reason in error.
SNDFILE* openFile(const std::string& path, SF_INFO& info, std::string& error) {
  info = SF_INFO{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = fileExists(path) ? std::string("not a readable WAV or OGG file (") + sf_strerror(nullptr) + ")"
                             : "no such file";
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
    error = "unsupported layout: " + std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) +
            " Hz (mono or stereo only)";
    sf_close(file);
    return nullptr;
  }
  return file;
}

// Reads all the samples of an open file and closes it; false with the reason in error.
bool readAll(SNDFILE* file, int channels, std::vector<std::int16_t>& samples, std::string& error) {
  // Frame counts of some formats are only estimates: read in blocks until the end.
  std::vector<std::int16_t> block(4096 * static_cast<std::size_t>(channels));
  // The block holds 4096 frames, and got counts frames, not samples: 100 stereo frames append 200
  // values.
  for (;;) {
    sf_count_t got = sf_readf_short(file, block.data(), 4096);
    if (got <= 0) break;
    samples.insert(samples.end(), block.begin(), block.begin() + got * channels);
  }
  // The status has to be read before sf_close, which frees the handle.
  int status = sf_error(file);
  sf_close(file);
  if (status != SF_ERR_NO_ERROR) {
    error = std::string("decoding failed (") + sf_error_number(status) + ")";
    return false;
  }
  return true;
}

}  // namespace

// The rate is kept at 1 or more because length() divides by it, and a channel count other than 2
// becomes mono.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)),
      serial_(nextSerial()) {
  // Drops an incomplete last frame: 5 stereo samples become 5 / 2 * 2 = 4.
  samples_.resize(samples_.size() / static_cast<std::size_t>(channels_) * static_cast<std::size_t>(channels_));
}

// Starts with no samples; the non-empty path_ is what makes samples() decode. It is set while the
// clip is still private to this function, before it is shared as const.
AudioClipRef AudioClip::fromFile(std::string name, std::string path, int sampleRate, int channels) {
  auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::vector<std::int16_t>{});
  clip->path_ = std::move(path);
  return clip;
}

// Runs inside the call_once in samples(), so it must not call samples(), frameCount() or length()
// itself. Failure is logged rather than thrown, which uses up the once flag: the clip stays empty
// and is not decoded again.
void AudioClip::decodeFile() const {
  SF_INFO info;
  std::string error;
  std::vector<std::int16_t> samples;
  SNDFILE* file = openFile(path_, info, error);
  // channels_ was fixed when the header was first read, and frame counts divide by it, so data
  // with another layout cannot be accepted.
  if (file && info.channels != channels_) {
    sf_close(file);
    file = nullptr;
    error = "the file changed since it was opened";
  }
  if (file && readAll(file, channels_, samples, error)) {
    samples_ = std::move(samples);
  } else {
    Log::error("audio: '" + path_ + "': " + error + "; the clip stays silent");
  }
  // Set after a failure too: it means that decoding is over, not that it worked.
  decodedFlag_ = true;
}

AudioClipRef AudioClip::fromSamples(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples) {
  return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

AudioClipRef AudioClip::fromFloats(std::string name, int sampleRate, int channels, const std::vector<float>& samples) {
  std::vector<std::int16_t> out(samples.size());
  // Clamping first keeps the result within 16 bits: 2.0 becomes 32767, -1.0 becomes -32767 and 0.5
  // becomes 16384.
  for (std::size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return fromSamples(std::move(name), sampleRate, channels, std::move(out));
}

AudioClipRef loadAudioClipFile(const std::string& path, std::string* error) {
  auto& clips = cache();
  // The key is the path exactly as given, so two spellings of one file make two clips. Failures
  // are not cached, and a later call tries the file again.
  if (auto it = clips.find(path); it != clips.end()) return it->second;
  std::string why;
  SF_INFO info;
  SNDFILE* file = openFile(path, info, why);
  if (!file) {
    if (error) *error = why;
    return nullptr;
  }
  sf_close(file);
  AudioClipRef clip =
      AudioClip::fromFile(std::filesystem::path(path).stem().string(), path, info.samplerate, info.channels);
  clips.emplace(path, clip);
  return clip;
}

AudioClipRef loadAudioClip(const std::string& assetRelativePath, std::string* error) {
  std::string path = assetPath(assetRelativePath);
  // An exact match wins, then .ogg before .wav. If none exists the path stays as it was, and the
  // load below reports the missing file.
  if (!fileExists(path) && std::filesystem::path(assetRelativePath).extension().empty()) {
    for (const char* ext : {".ogg", ".wav"})
      if (fileExists(path + ext)) {
        path += ext;
        break;
      }
  }
  return loadAudioClipFile(path, error);
}

AudioClipRef loadResourceClip(const std::string& name, std::string* error) {
  std::string path = ResourceStore::global().clipPath(name);
  if (path.empty()) {
    if (error) *error = "no clip named '" + name + "' in the resources";
    return nullptr;
  }
  return loadAudioClipFile(path, error);
}

// Only the cache lets go here; clips still held elsewhere live on, and the next load of the same
// path makes a new clip with a new serial.
void clearAudioClipCache() { cache().clear(); }

}  // namespace vb
