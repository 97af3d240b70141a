/*
 * Turns touch and mouse input into one press and one release for a single object. poll() is a
 * two-state machine on pointer_: while a pointer is held it looks only for that pointer's lift,
 * otherwise it tests new touches first and the mouse after them. A release and the next press
 * therefore take separate polls.
 */
#include "game/input/collider_press.h"

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/screen_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"

namespace vb {

namespace {
bool stillDown(const Input& input, int pointer) {
  if (pointer == kMouseFingerId) return input.mouseButton(0);
  for (const Touch& t : input.touches())
    if (t.fingerId == pointer) return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  // A finger no longer in the list counts as lifted, so a press ends even if its Ended phase was
  // not seen.
  return false;
}
}  // namespace

ColliderPress::Change ColliderPress::poll(const Object& self) {
  Input* input = Input::of(self.world());
  if (!input) return Change::None;
  if (held()) {
    if (stillDown(*input, pointer_)) return Change::None;
    pointer_ = kNone;
    return Change::Released;
  }
  auto hitsSelf = [&](Vec2 pixels) {
    Collider* hit = Physics2D::overlapPoint(screenToWorld(pixels).xy());
    return hit && &hit->object() == &self;
  };
  for (const Touch& t : input->touches()) {
    if (t.phase != TouchPhase::Began || !hitsSelf(t.position)) continue;
    pointer_ = t.fingerId;
    return Change::Pressed;
  }
  if (isDesktopBuild() && input->mouseButtonDown(0) && hitsSelf(input->mousePosition())) {
    pointer_ = kMouseFingerId;
    return Change::Pressed;
  }
  return Change::None;
}

}  // namespace vb
