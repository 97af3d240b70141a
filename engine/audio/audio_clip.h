#pragma once
// Sound clips: decoded samples with a name and a length. Clips are shared and
// immutable; files are decoded once, when their samples are first needed, and
// cached by path.
#include <cstdint>
#include <memory>
#include <mutex>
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
  // A clip of a file whose header has been read: decoded when its samples or length are
  // first asked for (from any thread). A file that then fails to decode is an empty clip.
  static AudioClipRef fromFile(std::string name, std::string path, int sampleRate, int channels);

  // Length in seconds at pitch 1.
  float length() const { return static_cast<float>(static_cast<double>(frameCount()) / sampleRate_); }
  // Sample frames per second (Hz).
  int sampleRate() const { return sampleRate_; }
  // 1 (mono) or 2 (stereo).
  int channels() const { return channels_; }
  // Number of sample frames (one sample per channel each).
  std::size_t frameCount() const { return samples().size() / static_cast<std::size_t>(channels_); }
  // Interleaved 16-bit samples.
  const std::vector<std::int16_t>& samples() const {
    if (!path_.empty()) std::call_once(decoded_, [this] { decodeFile(); });
    return samples_;
  }
  // False while a clip of a file is still to be decoded.
  bool decoded() const { return path_.empty() || decodedFlag_; }
  // Unique per clip for the life of the process; audio devices key their buffers on it.
  std::uint64_t serial() const { return serial_; }

  // Use fromSamples or fromFloats; public for make_shared.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

 private:
  void decodeFile() const;

  std::string name_;
  int sampleRate_;
  int channels_;
  mutable std::vector<std::int16_t> samples_;
  std::uint64_t serial_;
  std::string path_;  // the file still to decode; empty for clips made from samples
  mutable std::once_flag decoded_;
  mutable bool decodedFlag_ = false;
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
