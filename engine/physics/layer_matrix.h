#pragma once
// Which physics layers meet which: one project-wide matrix over the 32 object
// layers. Contacts, triggers and queries all honour it. Every pair collides
// until told otherwise.
#include <cstdint>
#include <string>

namespace vb {

// A set of object layers as bits: bit n stands for layer n (0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr int kLayerCount = 32;

// The bit of one layer; 0 for a layer outside 0..31.
constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

class LayerMatrix {
 public:
  // The project's matrix.
  static LayerMatrix& global();

  // Whether objects on layers a and b collide and trigger each other (symmetric).
  bool collides(int a, int b) const;
  void setCollides(int a, int b, bool collide);
  // The layers that layer a meets.
  LayerMask maskOf(int layer) const;
  // Every pair collides again.
  void reset();
  // Bumped by each change, so contacts can be filtered again.
  std::uint32_t version() const { return version_; }

  // Reads {"ignore": [[a, b], ...]} from JSON text (comments allowed). Bad entries
  // are logged with `source` and skipped; false when the text is not such an object.
  bool loadJson(const std::string& text, const std::string& source);

 private:
  LayerMask rows_[kLayerCount] = {};
  bool initialised_ = false;
  std::uint32_t version_ = 0;
  void ensure();
};

}  // namespace vb
