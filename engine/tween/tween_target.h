#pragma once
// What a tween changes, as far as killing and lifetime go. A transform belongs to
// its object, so tweens of position, rotation and scale share the object as their
// target; a component (a sprite renderer's colour, a camera's size) is a target of
// its own. A tween whose target is destroyed vanishes without its callbacks.
#include <memory>

#include "engine/core/handle.h"

namespace vb {

class Component;
class Object;
class Transform;
class World;

struct TweenTarget {
  // Identity that kills and queries compare; null for a tween of nothing in particular.
  const void* key = nullptr;
  // Life of the target; empty for a target that lives for ever.
  std::shared_ptr<LifeToken> life;
  // World whose tween system runs the tween; null for the current world.
  World* world = nullptr;
  // The object named in log lines about the tween; may be null.
  const Object* owner = nullptr;

  TweenTarget() = default;
  TweenTarget(const Object& object);
  TweenTarget(const Transform& transform);
  TweenTarget(const Component& component);
  // Any other thing, identified by its address; it must outlive its tweens.
  static TweenTarget of(const void* key);

  // False once the target has been destroyed or is waiting to be.
  bool alive() const { return !life || life->usable(); }
};

}  // namespace vb
