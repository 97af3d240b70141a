#pragma once
// The audio device and every sound playing on it. Sources ask it to start and
// stop voices; once a frame (frame step 9) it pushes their volume, pitch and
// loop to the device, mixes (loopback) and moves every voice's play position on
// by the frame time, so what is playing follows game time in every mode.
//
// Device:   the system's default output (or a named one); its own thread mixes.
// Loopback: no hardware; each frame renders exactly sampleRate x frame time sample
//           frames into memory, deterministically. Headless runs and tests.
// Silent:   no sound at all, but sources still play, end and loop on time. Used
//           when no device can be opened.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/system.h"

namespace vb {

class AudioSource;

enum class AudioOutput {
  Device,    // a real output device
  Loopback,  // rendered into memory each frame
  Silent,    // no output
};

class AudioSystem : public System {
 public:
  // Opens the output. A device that cannot be opened logs a warning and leaves the system silent.
  explicit AudioSystem(AudioOutput output = AudioOutput::Device, std::string deviceName = {},
                       int loopbackSampleRate = 44100);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The audio system of a world, or null when it has none.
  static AudioSystem* of(const World& world);

  // The output actually in use (Silent when the one asked for failed).
  AudioOutput output() const { return output_; }
  // Output sample frames per second (Hz) of the loopback; 0 when not known.
  int sampleRate() const { return sampleRate_; }
  // Output channels of the loopback (interleaved stereo).
  static constexpr int kChannels = 2;

  // Loudness of everything, 0..1.
  void setMasterVolume(float volume);
  // Loudness of everything, 0..1.
  float masterVolume() const { return masterVolume_; }
  // Stops the device mixing while the app is in the background (sources keep their places).
  void setPaused(bool paused);
  // True while paused: nothing mixes and play positions stand still.
  bool paused() const { return paused_; }

  // Loopback only: keep every rendered sample (interleaved stereo, -1..1) until cleared.
  void setCapture(bool capture) { capture_ = capture; }
  // The samples kept since capture began or was last cleared.
  const std::vector<float>& captured() const { return captured_; }
  // Forgets the captured samples.
  void clearCaptured() { captured_.clear(); }
  // Loopback only: the samples rendered in the last frame.
  const std::vector<float>& lastFrameSamples() const { return frame_; }

  // Voices playing now (main clips and one-shots), across all sources.
  int playingVoiceCount() const { return static_cast<int>(voices_.size()); }
  // Upper bound on voices; a new one-shot beyond it replaces the oldest one-shot.
  static constexpr int kMaxVoices = 128;

  // Pushes source settings to the device, mixes (loopback) and moves play positions on.
  void onFrameEnd(World& world) override;

  // --- used by AudioSource ---
  // Starts the source's clip from the beginning, cutting its previous clip.
  void play(AudioSource& source);
  // Starts a clip on the source that overlaps whatever it plays.
  void playOneShot(AudioSource& source, const AudioClipRef& clip, float volumeScale);
  // Stops every voice of the source.
  void stop(AudioSource& source);
  // True while the source's clip or one of its one-shots plays.
  bool isPlaying(const AudioSource& source) const;
  // Seconds into the source's clip (0 when it is not playing).
  float time(const AudioSource& source) const;
  // Moves the source's clip to this many seconds from its start.
  void setTime(AudioSource& source, float seconds);
  // The source is going away: forget it.
  void release(AudioSource& source);

 private:
  struct Voice {
    AudioSource* owner = nullptr;
    AudioClipRef clip;
    bool oneShot = false;
    float volumeScale = 1;
    double position = 0;  // seconds into the clip
    unsigned source = 0;  // OpenAL source, 0 when silent
    float gain = -1, pitch = -1;
    int loop = -1;
  };

  bool openDevice(const std::string& name);
  bool openLoopback(int rate);
  void closeDevice();
  void bind() const;
  unsigned bufferFor(const AudioClipRef& clip);
  void startVoice(Voice voice);
  void endVoice(std::size_t index);
  void push(Voice& v);
  void render(float dt);
  void dropUnusedBuffers();
  const Voice* mainVoice(const AudioSource& source) const;

  AudioOutput output_ = AudioOutput::Silent;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  int sampleRate_ = 0;
  float masterVolume_ = 1;
  bool paused_ = false;
  bool capture_ = false;
  double samplesDue_ = 0;
  std::vector<float> frame_;
  std::vector<float> captured_;
  std::vector<Voice> voices_;  // in order of starting
  std::vector<unsigned> freeSources_;
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned buffer = 0;
  };
  std::unordered_map<std::uint64_t, Buffer> buffers_;
  std::uint64_t frames_ = 0;
};

}  // namespace vb
