#pragma once
// The hose's flexible tube, shared by the bath's rinse and the shower's: a
// cubic Bezier from just behind the nozzle, out to the nozzle's right, and
// down into the tube's fixed end.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace vb {

class LineRenderer;

struct HoseTube {
  // Vertices of the tube.
  static constexpr int SEGMENT_COUNT = 50;
  // Vertical offset of the curve's control points.
  static constexpr float CURVE_RATIO = 5;

  // The cubic Bezier point at t of the tube from the nozzle at `nozzle` to the fixed end at `origin`.
  static Vec3 pointAt(float t, Vec3 nozzle, Vec3 origin);
  // Writes the SEGMENT_COUNT vertices, from t = 1 / SEGMENT_COUNT to t = 1, into the line.
  static void draw(LineRenderer& line, Vec3 nozzle, Vec3 origin);
  // Puts the line in the tube's sorting layer with room for its vertices.
  static void prepare(LineRenderer& line);
  // Shows or hides the tube: the renderer when it sits on its owner's object, else its own object.
  static void show(LineRenderer& line, const Object& owner, bool on);
};

}  // namespace vb
