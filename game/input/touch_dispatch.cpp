/*
 * Turns polled touches and the desktop mouse into one stream of reports in world coordinates. Each
 * frame onUpdate first ends presses that finished unseen, then passes the current touches through
 * report, which updates held_ before dispatch calls the listeners. While inactive it only marks
 * lifts in held_, so the missing ended reports can be sent on the first active frame. Calling
 * dispatch directly leaves held_ untouched.
 */
#include "game/input/touch_dispatch.h"

#include "engine/input/input.h"
#include "engine/input/screen_world.h"
#include "engine/scene/reflect_impl.h"
#include "game/input/touch_handler_interface.h"

namespace vb {

VB_REFLECT(TouchDispatch) {}

namespace {
// Squared world distance, so the comparison needs no square root: 1e-10 stands for a move of
// 0.00001 units.
constexpr float kSamePointSquared = 1e-10f;
}

// The order differs by phase: on a begin the single callback runs before the list, on the other
// reported phases after it. The listener object comes last and gets no stationary or pressed
// report.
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
  Input* input = Input::of(world());
  if (!input) return;
  if (!active) {
    noteLifts(*input);
    return;
  }
  // Must precede the reading below: if finger 0 lifted while inactive and a new touch reuses id 0
  // now, listeners get the old end before the new begin.
  releaseLifted(*input);
  // A copy: a listener may change what the platform reports.
  const std::vector<Touch> touches = input->touches();
  for (const Touch& t : touches) {
    if (!takes(t.fingerId)) continue;
    report(t.fingerId, screenToWorld(t.position).xy(), t.phase);
  }
  if (!isDesktopBuild()) return;
  // The mouse does not pass through takes, so it is reported even by a dispatcher that accepts
  // only finger 0.
  if (input->mouseButtonDown()) report(kMouseFingerId, screenToWorld(input->mousePosition()).xy(), TouchPhase::Began);
  if (input->mouseButton()) {
    Vec3 p = screenToWorld(input->mousePosition());
    Vec3 d = p - lastTouchPosition;
    // lastTouchPosition changes only on a reported move, so a slow drift adds up against the old
    // point until it counts as Moved.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= kSamePointSquared) {
      lastTouchPosition = p;
      report(kMouseFingerId, p.xy(), TouchPhase::Moved);
    } else {
      report(kMouseFingerId, lastTouchPosition.xy(), TouchPhase::Stationary);
    }
  }
  if (input->mouseButtonUp()) report(kMouseFingerId, screenToWorld(input->mousePosition()).xy(), TouchPhase::Ended);
}

void TouchDispatch::report(int fingerId, Vec2 point, TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      held_[fingerId] = HeldFinger{point};
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      held_.erase(fingerId);
      break;
  }
  dispatch(fingerId, point, phase);
}

namespace {
// The platform's touch of this finger id this frame, or null.
const Touch* touchOf(const Input& input, int fingerId) {
  for (const Touch& t : input.touches())
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Whether the press a dispatcher saw last is over: lifted, or another one began with its id.
bool pressIsOver(const Input& input, int fingerId) {
  // In the frame the mouse button goes up the press does not count as over here, because onUpdate
  // reports that end itself at the current point. A touch in its Ended phase is likewise left to
  // the normal loop.
  if (fingerId == kMouseFingerId) return input.mouseButtonDown() || (!input.mouseButton() && !input.mouseButtonUp());
  const Touch* t = touchOf(input, fingerId);
  return !t || t->phase == TouchPhase::Began;
}
}  // namespace

void TouchDispatch::noteLifts(const Input& input) {
  for (auto it = held_.begin(); it != held_.end();) {
    const Touch* t = it->first == kMouseFingerId ? nullptr : touchOf(input, it->first);
    if (t && t->phase == TouchPhase::Canceled) {
      it = held_.erase(it);  // a canceled touch is reported to nobody, not even later
      continue;
    }
    // Unlike pressIsOver, this counts the very frame of the lift as over, since no report will
    // follow while inactive.
    bool over = it->first == kMouseFingerId ? input.mouseButtonDown() || !input.mouseButton()
                                            : !t || t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended;
    if (over) it->second.lifted = true;
    ++it;
  }
}

void TouchDispatch::releaseLifted(const Input& input) {
  std::vector<std::pair<int, Vec2>> released;
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->second.lifted || pressIsOver(input, it->first)) {
      released.emplace_back(it->first, it->second.point);
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
  // Listeners run only after the walk over held_ is done and the entries are erased, so nothing
  // they do can disturb the iteration.
  for (const auto& [fingerId, point] : released) dispatch(fingerId, point, TouchPhase::Ended);
}

}  // namespace vb
