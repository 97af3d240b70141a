#pragma once
// How tweens reach a physics body. The tween library sits beside the physics room,
// not above it, so whoever wires the engine together (the app, at start) fills these
// from the physics API; until then body tweens are refused with a log line.
//
//   BodyTweenHooks::global().position = [](Component& c) { return static_cast<Body&>(c).position(); };
#include <functional>

#include "engine/core/math.h"

namespace vb {

class Component;

struct BodyTweenHooks {
  // World position of the body, in world units.
  std::function<Vec2(Component& body)> position;
  // Moves the body to a world position (the physics room decides: a kinematic move at the next step, or a teleport).
  std::function<void(Component& body, Vec2 position)> moveTo;
  // Rotation of the body in degrees.
  std::function<float(Component& body)> rotation;
  // Turns the body to an angle in degrees.
  std::function<void(Component& body, float degrees)> rotateTo;

  // The hooks every world uses.
  static BodyTweenHooks& global();
};

}  // namespace vb
