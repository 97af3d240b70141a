/*
 * Streams float samples to disk as 16-bit PCM without knowing the length in advance. open writes a
 * header with zero sizes, append converts and counts samples, and close goes back to rewrite the
 * header with the real sizes. A failed write is remembered in failed_ until the next successful
 * open, so close can report it.
 */
#include "engine/audio/wav_file_writer.h"

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

void put16(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v & 0xff);
  at[1] = static_cast<std::uint8_t>((v >> 8) & 0xff);
}

// Low half first, as WAV is little-endian: 0x12345678 is stored as 78 56 34 12.
void put32(std::uint8_t* at, std::uint32_t v) {
  put16(at, v & 0xffff);
  put16(at + 2, v >> 16);
}

constexpr int kHeaderBytes = 44;

// The RIFF header of 16-bit PCM with `dataBytes` of samples.
void header(std::uint8_t (&h)[kHeaderBytes], int rate, int channels, std::uint32_t dataBytes) {
  std::copy_n("RIFF", 4, h);
  // This size leaves out the first 8 bytes of the file, so it is the other 36 header bytes plus
  // the data.
  put32(h + 4, 36 + dataBytes);
  std::copy_n("WAVEfmt ", 8, h + 8);
  put32(h + 16, 16);
  put16(h + 20, 1);  // PCM
  put16(h + 22, static_cast<std::uint32_t>(channels));
  put32(h + 24, static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per sample frame: 44100 Hz stereo gives 176400 and 4.
  put32(h + 28, static_cast<std::uint32_t>(rate * channels * 2));
  put16(h + 32, static_cast<std::uint32_t>(channels * 2));
  put16(h + 34, 16);
  std::copy_n("data", 4, h + 36);
  put32(h + 40, dataBytes);
}

}  // namespace

WavFileWriter::~WavFileWriter() { close(); }

bool WavFileWriter::open(const std::string& path, int sampleRate, int channels) {
  close();
  if (sampleRate <= 0 || channels <= 0) return false;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  channels_ = channels;
  samples_ = 0;
  failed_ = false;
  std::uint8_t h[kHeaderBytes];
  header(h, sampleRate, channels, 0);
  failed_ = std::fwrite(h, 1, sizeof h, file_) != sizeof h;
  rate_ = sampleRate;
  return !failed_;
}

void WavFileWriter::append(const std::vector<float>& samples) {
  if (!file_ || samples.empty()) return;
  std::vector<std::uint8_t> bytes(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Non-finite samples become silence. Scaling by 32767 keeps both ends in range: -1 becomes
    // -32767 and 0.5 becomes 16384.
    float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    put16(&bytes[2 * i], static_cast<std::uint16_t>(v));
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
  samples_ += samples.size();
}

bool WavFileWriter::close() {
  // Calling close again is harmless and repeats the earlier result.
  if (!file_) return !failed_;
  // A WAV's sizes are 32-bit: a longer run keeps what fits.
  std::uint64_t bytes = std::min<std::uint64_t>(samples_ * 2, 0xffffffffu - 36);
  // The cap of 36 below the 32-bit maximum keeps the sum in the header from wrapping round.
  std::uint8_t h[kHeaderBytes];
  header(h, rate_, channels_, static_cast<std::uint32_t>(bytes));
  if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, file_) != sizeof h) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

}  // namespace vb
