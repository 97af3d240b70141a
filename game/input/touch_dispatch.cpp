#include "game/input/touch_dispatch.h"

#include "engine/input/input.h"
#include "engine/input/screen_world.h"
#include "engine/scene/reflect_impl.h"
#include "game/input/touch_handler_interface.h"

namespace vb {

VB_REFLECT(TouchDispatch) {}

namespace {
constexpr float kSamePointSquared = 1e-10f;
}

void TouchDispatch::dispatch(int fingerId, Vec2 point, TouchPhase phase) {
  TouchHandlerInterface* single = touchHandlerInterface.get();
  switch (phase) {
    case TouchPhase::Began:
      touchBeganCallback(fingerId, point);
      touchBegan(fingerId, point);
      if (single) single->onTouchBegan(fingerId, point);
      break;
    case TouchPhase::Moved:
      touchPressed(fingerId, point);
      touchMoved(fingerId, point);
      touchMovedCallback(fingerId, point);
      touchPressedCallback(fingerId, point);
      if (single) single->onTouchMoved(fingerId, point);
      break;
    case TouchPhase::Stationary:
      touchPressed(fingerId, point);
      touchStationary(fingerId, point);
      touchStationaryCallback(fingerId, point);
      touchPressedCallback(fingerId, point);
      break;
    case TouchPhase::Ended:
      touchEnded(fingerId, point);
      touchEndedCallback(fingerId, point);
      if (single) single->onTouchEnded(fingerId, point);
      break;
    case TouchPhase::Canceled:
      break;
  }
}

void TouchDispatch::onUpdate() {
  if (!active) return;
  Input* input = Input::of(world());
  if (!input) return;
  // A copy: a listener may change what the platform reports.
  const std::vector<Touch> touches = input->touches();
  for (const Touch& t : touches) {
    if (!takes(t.fingerId)) continue;
    dispatch(t.fingerId, screenToWorld(t.position).xy(), t.phase);
  }
  if (!isDesktopBuild()) return;
  if (input->mouseButtonDown()) dispatch(kMouseFingerId, screenToWorld(input->mousePosition()).xy(), TouchPhase::Began);
  if (input->mouseButton()) {
    Vec3 p = screenToWorld(input->mousePosition());
    Vec3 d = p - lastTouchPosition;
    if (d.x * d.x + d.y * d.y + d.z * d.z >= kSamePointSquared) {
      lastTouchPosition = p;
      dispatch(kMouseFingerId, p.xy(), TouchPhase::Moved);
    } else {
      dispatch(kMouseFingerId, lastTouchPosition.xy(), TouchPhase::Stationary);
    }
  }
  if (input->mouseButtonUp()) dispatch(kMouseFingerId, screenToWorld(input->mousePosition()).xy(), TouchPhase::Ended);
}

}  // namespace vb
