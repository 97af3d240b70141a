#pragma once
// The one seeded random source. Both bounds are included, for floats and integers.
#include <cstdint>
#include <vector>

namespace vb {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);
  // Uniform in [a, b].
  float range(float a, float b);
  // A random integer from a to b, both included (either order).
  int rangeInt(int a, int b);
  // Uniform in [0, 1].
  float value() { return range(0.0f, 1.0f); }
  std::uint32_t next32();

  template <class T>
  void shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
      int j = rangeInt(0, i);
      std::swap(items[i], items[j]);
    }
  }

 private:
  std::uint64_t state_[2] = {0, 0};
};

}  // namespace vb
