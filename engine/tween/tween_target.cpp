/*
 * Fills in targets: an object or component brings its own address as key, its life token and its
 * world, while a transform stands in for its object.
 */
#include "engine/tween/tween_target.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace vb {

TweenTarget::TweenTarget(const Object& object)
    : key(&object), life(object.lifeToken()), world(&object.world()), owner(&object) {}

TweenTarget::TweenTarget(const Transform& transform) : TweenTarget(transform.object()) {}

TweenTarget::TweenTarget(const Component& component)
    : key(&component), life(component.lifeToken()), world(&component.world()), owner(&component.object()) {}

// With no life token, alive() stays true.
TweenTarget TweenTarget::of(const void* key) {
  TweenTarget t;
  t.key = key;
  return t;
}

}  // namespace vb
