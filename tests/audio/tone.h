#pragma once
// Sine clips and measurements of rendered sound, for the audio tests.
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace vb::test {

inline AudioClipRef sineClip(float hz, float seconds, int rate = 44100, float amplitude = 0.5f) {
  std::vector<float> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(2 * 3.14159265358979 * hz * i / rate);
  return AudioClip::fromFloats("sine" + std::to_string(static_cast<int>(hz)), rate, 1, s);
}

// One channel of interleaved stereo, frames [from, to).
inline std::vector<float> channel(const std::vector<float>& stereo, std::size_t from = 0,
                                  std::size_t to = static_cast<std::size_t>(-1), int which = 0) {
  std::vector<float> out;
  for (std::size_t f = from; f < stereo.size() / 2 && f < to; ++f) out.push_back(stereo[f * 2 + which]);
  return out;
}

// Frequency from rising zero crossings, interpolated between samples; 0 when there are fewer than two.
inline double measuredFrequency(const std::vector<float>& s, int rate) {
  double first = -1, last = -1;
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      double t = (i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) / ((last - first) / rate);
}

// Amplitude of the component at hz (Goertzel).
inline double toneAmplitude(const std::vector<float>& s, double hz, int rate) {
  if (s.empty()) return 0;
  double w = 2 * 3.14159265358979 * hz / rate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (float x : s) {
    double s0 = x + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  double power = s1 * s1 + s2 * s2 - c * s1 * s2;
  return 2 * std::sqrt(std::max(power, 0.0)) / s.size();
}

inline double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

}  // namespace vb::test
