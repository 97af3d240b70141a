#pragma once
// What lines and trails are drawn with: an optional texture stretched along the
// line (across it from the left edge to the right) and a tint multiplied with the
// line's own colours.
#include <memory>

#include "engine/core/math.h"

namespace vb {

class Sprite;

struct LineMaterial {
  // Stretched along the line; none draws plain colour.
  std::shared_ptr<Sprite> sprite;
  // Multiplied with the vertex colours (alpha included).
  Color tint = Color::white();
};

}  // namespace vb
