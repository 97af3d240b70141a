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
  int pointer = kNone;
  Vec2 pixels;
  const auto& touches = input->touches();
  if (!touches.empty()) {
    if (touches.front().phase != TouchPhase::Began) return Change::None;
    pointer = touches.front().fingerId;
    pixels = touches.front().position;
  } else if (isDesktopBuild() && input->mouseButtonDown(0)) {
    pointer = kMouseFingerId;
    pixels = input->mousePosition();
  } else {
    return Change::None;
  }
  Collider* hit = Physics2D::overlapPoint(screenToWorld(pixels).xy());
  if (!hit || &hit->object() != &self) return Change::None;
  pointer_ = pointer;
  return Change::Pressed;
}

}  // namespace vb
