/*
 * Shapes the hose as a fixed number of points on a curve computed from its two ends, and writes
 * them to a line renderer that prepare has set to world space, since the ends are world positions.
 */
#include "game/minigames/shower/hose_tube.h"

#include "engine/render/line_renderer.h"

namespace vb {

namespace {
const char* kTubeLayer = "particles";
}  // namespace

Vec3 HoseTube::pointAt(float t, Vec3 nozzle, Vec3 origin) {
  // With CURVE_RATIO 5, p1 lies 10 right of the nozzle and 2 above it, and p2 lies 5 straight
  // below the fixed end. At t = 1 only p3 keeps any weight, so the last vertex is exactly the
  // fixed end.
  const Vec3 p0{nozzle.x + 0.5f, nozzle.y - 0.4f, 0};
  const Vec3 p1{nozzle.x + 10, nozzle.y - 3 + CURVE_RATIO, 0};
  const Vec3 p2{origin.x, origin.y - CURVE_RATIO, 0};
  const Vec3 p3 = origin;
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void HoseTube::prepare(LineRenderer& line) {
  line.sortingLayer = kTubeLayer;
  line.useWorldSpace = true;
  line.setPositionCount(SEGMENT_COUNT);
}

// Deactivating the owner's object would switch off the owner too, so in that case only the
// renderer is toggled.
void HoseTube::show(LineRenderer& line, const Object& owner, bool on) {
  if (&line.object() == &owner)
    line.setEnabled(on);
  else
    line.object().setActive(on);
}

void HoseTube::draw(LineRenderer& line, Vec3 nozzle, Vec3 origin) {
  if (line.positionCount() != SEGMENT_COUNT) line.setPositionCount(SEGMENT_COUNT);
  for (int k = 1; k <= SEGMENT_COUNT; ++k)
    line.positions[static_cast<std::size_t>(k - 1)] =
        pointAt(static_cast<float>(k) / static_cast<float>(SEGMENT_COUNT), nozzle, origin);
}

}  // namespace vb
