/*
 * Keeps a list of points and draws it as a wide line. Each submit goes through buildMesh, which
 * brings the points to world space, compares them and the shape values with those of the last
 * build, and only on a difference spreads width and colour along the length and triangulates
 * again. Sprite and tint take no part in that comparison, since drawLineMesh applies them
 * afterwards. The bounds come straight from the points and need no built mesh.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/line_draw.h"
#include "engine/render/line_material_field.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

// A negative count empties the list; cast unclamped it would become a huge size.
void LineRenderer::setPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(0, count))); }

Vec3 LineRenderer::getPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::warning("LineRenderer on '" + object().name() + "': no point " + std::to_string(index) + " (it has " +
                 std::to_string(positionCount()) + ")");
    return {};
  }
  return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::setPosition(int index, Vec3 point) {
  if (index < 0 || index >= positionCount()) {
    Log::warning("LineRenderer on '" + object().name() + "': cannot set point " + std::to_string(index) + " (it has " +
                 std::to_string(positionCount()) + ")");
    return;
  }
  positions[static_cast<std::size_t>(index)] = point;
}

const LineMesh& LineRenderer::buildMesh() {
  worldPoints_.resize(positions.size());
  const Transform& t = transform();
  for (std::size_t i = 0; i < positions.size(); ++i)
    worldPoints_[i] = useWorldSpace ? positions[i].xy() : t.transformPoint(positions[i]).xy();
  float scale = 1;
  if (!useWorldSpace) {  // widths scale with the object, like its points
    Vec3 s = t.lossyScale();
    // One factor for both axes: a scale of 4 by 1 doubles the widths. A mirrored object's minus
    // sign is dropped.
    scale = std::sqrt(std::fabs(s.x * s.y));
  }
  const Built now{startWidth * scale, endWidth * scale, startColor, endColor, numCornerVertices, numCapVertices};
  // Built starts with corner and cap counts of -1, which the default 0 does not match, so the
  // first call builds.
  if (now == built_ && worldPoints_ == builtPoints_) return mesh_;
  built_ = now;
  builtPoints_ = worldPoints_;
  linePointsAlongLength(worldPoints_, now.startWidth, now.endWidth, startColor, endColor, linePoints_);
  // buildLineMesh appends, so the old triangles have to go first.
  mesh_.clear();
  buildLineMesh(linePoints_, LineShape{numCornerVertices, numCapVertices}, mesh_);
  return mesh_;
}

void LineRenderer::submit(DrawList& list, const Camera&) { drawLineMesh(list, buildMesh(), material); }

Rect LineRenderer::boundsWorld() const {
  const Transform& t = transform();
  if (positions.empty()) {
    Vec3 p = t.position();
    return {p.x, p.y, 0, 0};
  }
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vec3& q : positions) {
    Vec2 p = useWorldSpace ? q.xy() : t.transformPoint(q).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Half of the wider end on every side: widths 0.2 and 0.6 pad by 0.3.
  float h = std::max(startWidth, endWidth) * 0.5f;
  if (!useWorldSpace) {
    Vec3 s = t.lossyScale();
    h *= std::sqrt(std::fabs(s.x * s.y));
  }
  return {lo.x - h, lo.y - h, hi.x - lo.x + 2 * h, hi.y - lo.y + 2 * h};
}

VB_REFLECT(LineRenderer) {
  r.field("positions", &LineRenderer::positions)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("startWidth", &LineRenderer::startWidth)
      .field("endWidth", &LineRenderer::endWidth)
      .field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor)
      .field("numCornerVertices", &LineRenderer::numCornerVertices)
      .field("numCapVertices", &LineRenderer::numCapVertices)
      .field("material", &LineRenderer::material);
}

}  // namespace vb
