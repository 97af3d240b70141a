#pragma once
// What a collision callback is told, from the side of the component receiving it.
// The contact's geometry is worked out the first time it is asked for (or the
// Collision copied), so callbacks that only look at the other object pay nothing
// for it. Keep a copy, not a reference, beyond the callback.
#include "engine/core/math.h"

namespace vb {

class Body2D;
class Collider;
class Object;

// Where and how two colliders touch.
struct ContactGeometry {
  Vec2 normal;
  int pointCount = 0;
  Vec2 points[2];
  Vec2 relativeVelocity;
};

// Internal: hands a collision its geometry when first asked.
class ContactGeometrySource {
 public:
  // The geometry seen from the pair's first collider.
  virtual const ContactGeometry& fromFirstSide() = 0;

 protected:
  ~ContactGeometrySource() = default;
};

struct Collision {
  // The other collider, its body (none for a bodiless collider) and its object.
  Collider* collider = nullptr;
  Body2D* body = nullptr;
  // This side's collider and body.
  Collider* ownCollider = nullptr;
  Body2D* ownBody = nullptr;

  Object& object() const;
  // Unit normal of the contact in world space, pointing from the other collider towards this one
  // (zero on exit, when the two no longer touch).
  Vec2 normal() const { return geometry().normal; }
  // World points of contact: 0 on exit, up to 2.
  int pointCount() const { return geometry().pointCount; }
  Vec2 point(int index) const { return geometry().points[index == 1 ? 1 : 0]; }
  // Velocity of the other body relative to this one at the contact, world units per second.
  // On enter it is the velocity of the impact, before the step resolved it.
  Vec2 relativeVelocity() const { return geometry().relativeVelocity; }

  Collision() = default;
  Collision(const Collision& other);
  Collision& operator=(const Collision& other);
  // Internal: a collision whose geometry comes from `source`, mirrored for the pair's second side.
  Collision(ContactGeometrySource* source, bool secondSide) : source_(source), secondSide_(secondSide) {}

 private:
  const ContactGeometry& geometry() const;

  mutable ContactGeometrySource* source_ = nullptr;
  bool secondSide_ = false;
  mutable ContactGeometry geometry_;
};

}  // namespace vb
