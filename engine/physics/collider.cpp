/*
 * Ties a collider component to the PhysicsSystem and answers geometric questions about it.
 * Enabling and disabling add and remove it there, while containsPoint and bounds build temporary
 * shapes from the current transform and leave the fixtures alone.
 */
#include "engine/physics/collider.h"

#include <box2d/box2d.h>

#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box2d_util.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_builder.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(Collider) {
  r.field("isTrigger", &Collider::isTrigger)
      .field("offset", &Collider::offset)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness)
      .field("density", &Collider::density);
}

Collider::~Collider() {
  if (!system_) return;
  // The system hears that the collider is being freed before it is removed. A null system_ means
  // it was never looked up, so there is nothing to undo.
  system_->colliderFreed(*this);
  system_->removeCollider(*this, true);
}

PhysicsSystem* Collider::system() const {
  if (!system_) system_ = &PhysicsSystem::of(world());
  return system_;
}

void Collider::onEnable() { system()->addCollider(*this); }

void Collider::onDisable() {
  if (system_) system_->removeCollider(*this, false);
}

void Collider::onDestroy() {
  // Exits queued for it are told while it still exists.
  if (system_) system_->flushEvents(world());
}

void Collider::setTrigger(bool trigger) {
  isTrigger = trigger;
  // While unregistered, only the flag changes.
  if (system_ && registered_) system_->syncCollider(*this);
}

Body2D* Collider::attachedBody() const {
  // Pending changes are settled first, since they can alter which body this belongs to.
  if (system_ && registered_) system_->syncPending();
  return body_;
}

bool Collider::containsPoint(Vec2 p) const {
  if (!isActiveAndEnabled() || !isFinite(p) || !hasArea()) return false;
  // The shape where the object is now, whatever physics has seen yet.
  const Affine& m = transform().localToWorld();
  // Passing the local-to-world mapping makes buildShapes yield shapes already in world
  // coordinates, which is why the tests below use an identity transform.
  ShapeFrame frame{m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.t.x, m.t.y};
  ShapeList shapes;
  buildShapes(frame, shapes);
  b2Transform identity;
  identity.SetIdentity();
  for (const auto& s : shapes.circles)
    if (s.TestPoint(identity, toB2(p))) return true;
  for (const auto& s : shapes.polygons)
    if (s.TestPoint(identity, toB2(p))) return true;
  return false;
}

Rect Collider::bounds() const {
  // There is no enabled check here, unlike in containsPoint, so a disabled collider still reports
  // its box.
  const Affine& m = transform().localToWorld();
  ShapeFrame frame{m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.t.x, m.t.y};
  ShapeList shapes;
  buildShapes(frame, shapes);
  b2Transform identity;
  identity.SetIdentity();
  bool any = false;
  b2AABB total;
  auto add = [&](const b2Shape& s) {
    for (int32 i = 0; i < s.GetChildCount(); ++i) {
      b2AABB box;
      s.ComputeAABB(&box, identity, i);
      // The first box replaces total, which starts uninitialised; combining with it would read
      // garbage.
      if (any)
        total.Combine(box);
      else
        total = box;
      any = true;
    }
  };
  for (const auto& s : shapes.circles) add(s);
  for (const auto& s : shapes.polygons) add(s);
  for (const auto& s : shapes.edges) add(s);
  if (!any) {
    // With no shape, the offset mapped to the world gives the position.
    Vec2 c = frame.apply(offset);
    return {c.x, c.y, 0, 0};
  }
  // Corners (1, 2) and (4, 6) become x 1, y 2, width 3, height 4.
  return {total.lowerBound.x, total.lowerBound.y, total.upperBound.x - total.lowerBound.x,
          total.upperBound.y - total.lowerBound.y};
}

}  // namespace vb
