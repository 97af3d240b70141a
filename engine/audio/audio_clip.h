#pragma once
// Sound clips: decoded samples with a name and a length. Clips are shared and
// immutable; files are decoded once and cached by path.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vb {

class AudioClip;
// What sources and scene fields hold. Empty means "no clip".
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // A clip from interleaved 16-bit samples; channels is 1 or 2, sampleRate in Hz.
  static AudioClipRef fromSamples(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
  // A clip from interleaved samples in -1..1 (clamped).
  static AudioClipRef fromFloats(std::string name, int sampleRate, int channels, const std::vector<float>& samples);

  // The file name without folder and extension, or the name given.
  const std::string& name() const { return name_; }
  // Length in seconds at pitch 1.
  float length() const { return static_cast<float>(static_cast<double>(frameCount()) / sampleRate_); }
  // Sample frames per second (Hz).
  int sampleRate() const { return sampleRate_; }
  // 1 (mono) or 2 (stereo).
  int channels() const { return channels_; }
  // Number of sample frames (one sample per channel each).
  std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  // Interleaved 16-bit samples.
  const std::vector<std::int16_t>& samples() const { return samples_; }
  // Unique per clip for the life of the process; audio devices key their buffers on it.
  std::uint64_t serial() const { return serial_; }

  // Use fromSamples or fromFloats; public for make_shared.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
  std::uint64_t serial_;
};

// Decodes a WAV or OGG file (any path) once and caches it; null with the reason in error.
AudioClipRef loadAudioClipFile(const std::string& path, std::string* error = nullptr);
// A clip under the asset folder, e.g. "sounds/pop.ogg". A path without extension
// also finds ".ogg" and ".wav".
AudioClipRef loadAudioClip(const std::string& assetRelativePath, std::string* error = nullptr);
// A clip of the resource store by name without extension ("Game/Sounds/hello").
AudioClipRef loadResourceClip(const std::string& name, std::string* error = nullptr);
// Forgets the decoded files (tests that rewrite a file).
void clearAudioClipCache();

}  // namespace vb
