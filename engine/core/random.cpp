/*
 * Expands one seed into two state words, steps them on each 32-bit draw and shapes draws into
 * floats or integers, so equal seeds and equal calls repeat the same results.
 */
#include "engine/core/random.h"

#include <utility>

namespace vb {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(std::uint64_t seed) {
  std::uint64_t x = seed;
  // The two calls mix different values of x and the mixing is one-to-one, so the words are never
  // both zero, a state next32() could not leave.
  state_[0] = splitmix(x);
  state_[1] = splitmix(x);
}

// xoroshiro128+: small, fast, the same sequence on every platform.
std::uint32_t Random::next32() {
  std::uint64_t s0 = state_[0], s1 = state_[1];
  std::uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
  state_[1] = (s1 << 37) | (s1 >> 27);
  return static_cast<std::uint32_t>(result >> 32);
}

float Random::range(float a, float b) {
  double u = static_cast<double>(next32()) / 4294967295.0;  // [0, 1], both ends reachable
  return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

int Random::rangeInt(int a, int b) {
  if (a > b) std::swap(a, b);
  // Widened before subtracting, since b - a can overflow an int; the full int range gives 2^32.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  // Rejection keeps every value equally likely.
  std::uint64_t limit = (0x100000000ull / span) * span;
  std::uint64_t draw;
  // With a span of 6 the limit is 4294967292, so the top four draws are thrown away.
  do {
    draw = next32();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(draw % span));
}

}  // namespace vb
