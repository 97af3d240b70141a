/*
 * Records where an object has been and draws a ribbon through those points. onLateUpdate() drops
 * old points and appends new ones at the back, so points_ stays sorted by age, which dropExpired()
 * depends on. submit() rebuilds the mesh on each call from the live points and the object's
 * current position. Ages are measured in the world's game time.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/line_draw.h"
#include "engine/render/line_material_field.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

Vec3 TrailRenderer::getPosition(int index) const {
  // An index out of range gives a default Vec3 instead of failing.
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::onEnable() {
  // Shown again somewhere else: no streak from where it was hidden.
  clear();
}

void TrailRenderer::dropExpired(double now) {
  // The first live point ends the expired run at the front. A point whose age equals time counts
  // as expired.
  auto alive = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born < time; });
  points_.erase(points_.begin(), alive);
}

void TrailRenderer::onLateUpdate() {
  const double now = world().time().time;
  // Runs before the emitting test so that a trail that has stopped still fades away.
  dropExpired(now);
  if (!emitting || time <= 0) return;
  Vec3 here = transform().position();
  // Distance ignores z. With a minimum of 0.1, steps of 0.04 record a point on the third, at 0.12.
  if (points_.empty() || Vec2::distance(here.xy(), points_.back().position.xy()) >= minVertexDistance)
    points_.push_back({here, now});
}

// The returned mesh is a reused member, so the next call overwrites it.
const LineMesh& TrailRenderer::buildMesh() {
  mesh_.clear();
  linePoints_.clear();
  if (time <= 0) return mesh_;
  const double now = world().time().time;
  auto add = [&](Vec2 p, double age) {
    // With time = 2, a point aged 0.5 gets t = 0.25; widths 1 to 0 then give 0.75 there.
    float t = std::clamp(static_cast<float>(age / time), 0.0f, 1.0f);
    linePoints_.push_back({p, lerp(startWidth, endWidth, t), lerp(startColor, endColor, t), t});
  };
  // From the object back to the oldest point.
  if (emitting) add(transform().position().xy(), 0);
  // Age is tested again because time may have been changed since the last late update.
  for (auto it = points_.rbegin(); it != points_.rend(); ++it)
    if (now - it->born < time) add(it->position.xy(), now - it->born);
  buildLineMesh(linePoints_, LineShape{numCornerVertices, numCapVertices}, mesh_);
  return mesh_;
}

void TrailRenderer::submit(DrawList& list, const Camera&) { drawLineMesh(list, buildMesh(), material); }

Rect TrailRenderer::boundsWorld() const {
  // Starting from the object keeps the box valid with no points: at (3, 1) with width 1 it is
  // {2.5, 0.5, 1, 1}.
  Vec2 lo = transform().position().xy(), hi = lo;
  for (const Point& p : points_) {
    lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
    hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
  }
  float h = std::max(startWidth, endWidth) * 0.5f;
  return {lo.x - h, lo.y - h, hi.x - lo.x + 2 * h, hi.y - lo.y + 2 * h};
}

VB_REFLECT(TrailRenderer) {
  r.field("time", &TrailRenderer::time)
      .field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .field("startWidth", &TrailRenderer::startWidth)
      .field("endWidth", &TrailRenderer::endWidth)
      .field("startColor", &TrailRenderer::startColor)
      .field("endColor", &TrailRenderer::endColor)
      .field("numCornerVertices", &TrailRenderer::numCornerVertices)
      .field("numCapVertices", &TrailRenderer::numCapVertices)
      .field("emitting", &TrailRenderer::emitting)
      .field("material", &TrailRenderer::material)
      .method("clear", &TrailRenderer::clear);
}

}  // namespace vb
