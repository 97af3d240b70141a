#pragma once
// Moves its object with the finger that touched it and, for a physics body,
// reports the throw velocity when the finger lifts. Only a touch that begins on
// the object starts a drag. Listens to the shared dispatcher; needs a collider
// on the object itself.
#include <functional>

#include "engine/core/events.h"
#include "engine/physics/body2d.h"
#include "game/input/touch_handler_interface.h"

namespace vb {

class Collider;

// How the object follows the finger.
enum class DragType {
  Pivot,  // the object's position is the finger point
  Delta,  // the object keeps the offset it had from the finger when the drag began
};

class DragGameObject : public TouchHandlerInterface {
  VB_COMPONENT(DragGameObject, TouchHandlerInterface)
 public:
  // Called when the drag of a body ends, with the finger's last velocity (world units per second).
  using OnEndDragCallback = std::function<void(Vec2 finalVelocity)>;

  // How the object follows the finger.
  DragType dragType = DragType::Pivot;

  // The collider found under the last began point; none when nothing was there.
  Handle<Collider> touchOn;
  // The dragging finger; -1 when none.
  int dragFingerId = -1;
  // World position last applied to the object.
  Vec3 positionTemp;
  // World point of the finger at the previous report.
  Vec2 lastTouchPosition;
  // The finger's velocity at the last report, world units per second (0 after a frame of no length).
  Vec2 finalVelocity;
  // Object position minus finger point when a Delta drag began (world units).
  Vec2 touchDelta;
  // The body on the object, if any (found before the first frame).
  Handle<Body2D> rigidbody2D;
  // The body's type when the component started.
  BodyType rigidbodyType2D = BodyType::Dynamic;

  // The shared dispatcher's reports; moved and stationary do nothing (pressed carries the work).
  void onTouchBegan(int touchFingerId, Vec2 touchPosition) override;
  void ontouchStationary(int touchFingerId, Vec2 touchPosition) override;
  void onTouchMoved(int touchFingerId, Vec2 touchPosition) override;
  void onTouchEnded(int touchFingerId, Vec2 touchPosition) override;
  void onTouchPressed(int touchFingerId, Vec2 touchPosition) override;

  // True while a finger drags the object.
  bool isTouch() const { return dragFingerId != -1; }
  // Replaces the listener of the end of a body's drag.
  void setOnEndDragCallback(OnEndDragCallback callback) { onEndDragCallback.set(std::move(callback)); }

 protected:
  void onStart() override;

 private:
  // Where the object goes for a finger at `point`, keeping its z.
  Vec3 targetFor(Vec2 point) const;

  Slot<Vec2> onEndDragCallback;
  // The body's axis locks before the drag, put back when it ends.
  bool savedFreezeRotation_ = false;
  bool savedFreezePositionX_ = false;
  bool savedFreezePositionY_ = false;
};

}  // namespace vb
