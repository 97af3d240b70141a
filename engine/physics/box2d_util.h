#pragma once
// Internal: conversions between our types and Box2D's, and small helpers shared
// by the physics room's sources.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace vb {

class Collider;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Collider* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The world rotation about z in degrees, not wrapped: the local z angles of the object and its parents added up.
inline float worldAngleZ(const Transform& t) {
  float z = t.localEulerAnglesUnwrapped().z;
  for (const Object* p = t.object().parent(); p; p = p->parent()) z += p->transform().localEulerAnglesUnwrapped().z;
  return z;
}

// World x, y of an object; a root's without building its matrix.
inline Vec2 worldPosition2(const Transform& t) {
  return t.object().parent() ? t.position().xy() : t.localPosition().xy();
}

// World x, y scale as Transform::lossyScale gives it; a root turned only about z without its matrix.
inline Vec2 worldScale2(const Transform& t) {
  Vec3 e = t.localEulerAnglesUnwrapped();
  if (t.object().parent() || e.x != 0 || e.y != 0) return t.lossyScale().xy();
  Vec3 s = t.localScale();
  float x = std::fabs(s.x), y = std::fabs(s.y);
  return {s.x * s.y < 0 ? -x : x, y};
}

// "'name'" for log lines.
inline std::string quoted(const Object& o) { return "'" + o.name() + "'"; }

std::string vecText(Vec2 v);

}  // namespace vb
