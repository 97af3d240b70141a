#pragma once
// Questions to the 2D physics of the current world, and its gravity. Every query
// first brings moved transforms and changed colliders up to date. Colliders that
// are disabled, on hidden objects or waiting to be destroyed are never found;
// triggers are. Points and lengths are world units.
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_matrix.h"

namespace vb {

class Body2D;
class Collider;
class Object;

// The closest hit of a ray.
struct RaycastHit {
  // What was hit; none when the ray hit nothing.
  Collider* collider = nullptr;
  // World point of the hit; (0, 0) without a hit.
  Vec2 point;
  // Unit normal of the surface hit, facing the ray.
  Vec2 normal;
  // World units from the origin to the hit.
  float distance = 0;
  // distance as a part of the ray's length, 0..1.
  float fraction = 0;

  explicit operator bool() const { return collider != nullptr; }
  Object* object() const;
  Body2D* body() const;
};

// A ray with no length limit reaches this far (world units).
inline constexpr float kUnlimitedRay = 100000.0f;

class Physics2D {
 public:
  // The collider under a world point (the zero-length ray of a touch). When several
  // overlap, the one drawn on top: the later sorting layer, then the higher order in
  // layer, then the nearer z (lower), then the one made last.
  static Collider* overlapPoint(Vec2 point, LayerMask mask = kAllLayers);
  // Every collider under the point, top first.
  static std::vector<Collider*> overlapPointAll(Vec2 point, LayerMask mask = kAllLayers);
  // The closest hit along a ray from origin in direction (any length), up to maxDistance.
  // A collider holding the origin is hit at distance 0 (its normal faces back along the ray).
  static RaycastHit raycast(Vec2 origin, Vec2 direction, float maxDistance = kUnlimitedRay,
                            LayerMask mask = kAllLayers);
  // Colliders overlapping a circle, in creation order.
  static std::vector<Collider*> overlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers);
  // Colliders overlapping a box of this size turned by angleDegrees, in creation order.
  static std::vector<Collider*> overlapBox(Vec2 center, Vec2 size, float angleDegrees = 0, LayerMask mask = kAllLayers);

  // World gravity in world units per second squared (default (0, -9.81)).
  static Vec2 gravity();
  static void setGravity(Vec2 gravity);
};

}  // namespace vb
