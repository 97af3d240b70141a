#pragma once
// Makes its object capture the finger that touches it: the first finger on the
// object holds it until that finger leaves the object or lifts. A finger that
// already holds some touchable object captures no other one. Listens to the
// shared dispatcher; needs a collider on the object itself.
#include "engine/core/events.h"
#include "engine/scene/event_list.h"
#include "game/input/touch_handler_interface.h"

namespace vb {

class Collider;

class TouchGameObject : public TouchHandlerInterface {
  VB_COMPONENT(TouchGameObject, TouchHandlerInterface)
 public:
  // A code listener of a capture or release: finger id, world point.
  using TouchEventCallback = Slot<int, Vec2>::Fn;

  // A finger that slides onto the object from outside captures it.
  bool touchFromOut = true;
  // Raised when a finger captures the object.
  EventList onTouched;
  // Raised when the capturing finger leaves the object or lifts.
  EventList offTouched;

  // The collider found under the last touch point; none when nothing was there.
  Handle<Collider> touchOn;
  // True while no finger holds the object.
  bool isOutGameObject = true;

  // The shared dispatcher's reports; moved and stationary do nothing (pressed carries the work).
  void onTouchBegan(int touchFingerId, Vec2 touchPosition) override;
  void ontouchStationary(int touchFingerId, Vec2 touchPosition) override;
  void onTouchMoved(int touchFingerId, Vec2 touchPosition) override;
  void onTouchEnded(int touchFingerId, Vec2 touchPosition) override;
  void onTouchPressed(int touchFingerId, Vec2 touchPosition) override;

  // Replaces the code listener called after onTouched.
  void onTouchBegan(TouchEventCallback callback) { touchBeganCallback.set(std::move(callback)); }
  // Replaces the code listener called after offTouched.
  void onTouchEnded(TouchEventCallback callback) { touchEndedCallback.set(std::move(callback)); }
  // Lets the object take touches while the pointer is over a UI element.
  void setThroughUI(bool through) { forceThroughUI = through; }
  // The finger holding the object; -1 when none.
  int touchFingerId() const { return actualTouchFingerId; }

 protected:
  // Code listeners of a capture and of a release (finger id, world point); may be empty.
  Slot<int, Vec2> touchBeganCallback;
  Slot<int, Vec2> touchEndedCallback;

 private:
  // Queries the collider at the point into touchOn; true when it is this object's own.
  bool hitsSelf(Vec2 point);
  void capture(int id, Vec2 point);
  void release(int id, Vec2 point);

  // Takes touches even over a UI element; set by setThroughUI.
  bool forceThroughUI = false;
};

}  // namespace vb
