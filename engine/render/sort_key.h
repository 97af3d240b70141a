#pragma once
// The order renderers are drawn in: sorting layer, then order in layer, then
// distance (larger z is farther from the camera and drawn first), then the
// order the renderers were made in. A later key is drawn on top.
#include <cstdint>

namespace vb {

struct SortKey {
  int layer = 0;             // position of the sorting layer in the project order
  int order = 0;             // order in layer
  float z = 0;               // world z; larger is drawn first
  std::uint64_t serial = 0;  // creation order, for ties

  // True when this key is drawn before (under) the other.
  bool operator<(const SortKey& o) const {
    if (layer != o.layer) return layer < o.layer;
    if (order != o.order) return order < o.order;
    if (z != o.z) return z > o.z;
    return serial < o.serial;
  }
};

// True when `a` is drawn over `b`: the one ordering of renderers and of the touch
// point query that picks the collider drawn on top.
inline bool drawnOver(const SortKey& a, const SortKey& b) { return b < a; }

}  // namespace vb
