#pragma once
// Writes interleaved float samples (-1..1) to a 16-bit PCM WAV file as they
// come (--audio-out): the header's sizes are filled in when the file closes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vb {

class WavFileWriter {
 public:
  ~WavFileWriter();
  // Creates the file; false (nothing open) when it cannot be written.
  bool open(const std::string& path, int sampleRate, int channels);
  // Appends samples, clamped to -1..1.
  void append(const std::vector<float>& samples);
  // Fills in the sizes and closes; false when a write failed.
  bool close();
  // Sample frames written so far.
  std::uint64_t frames() const { return samples_ / static_cast<std::uint64_t>(channels_ > 0 ? channels_ : 1); }

 private:
  std::FILE* file_ = nullptr;
  int channels_ = 0;
  int rate_ = 0;
  std::uint64_t samples_ = 0;
  bool failed_ = false;
};

}  // namespace vb
