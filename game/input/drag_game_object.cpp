/*
 * Lets one finger drag the object, driven by the dispatcher's reports. onTouchBegan() claims the
 * finger and prepares the body, onTouchPressed() moves the object and measures the finger's speed,
 * and onTouchEnded() makes the last move, restores the body and reports the speed. dragFingerId
 * ties the three together: reports of other fingers move nothing.
 */
#include "game/input/drag_game_object.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/reflect_impl.h"

VB_ENUM_NAMES(vb::DragType, "Pivot", "Delta");

namespace vb {

VB_REFLECT(DragGameObject) { r.field("dragType", &DragGameObject::dragType); }

void DragGameObject::onStart() {
  TouchHandlerInterface::onStart();
  rigidbody2D = object().getComponent<Body2D>();
  if (Body2D* body = rigidbody2D.get()) rigidbodyType2D = body->bodyType;
}

Vec3 DragGameObject::targetFor(Vec2 point) const {
  Vec3 target{point.x, point.y, transform().position().z};
  if (dragType == DragType::Delta) {
    target.x += touchDelta.x;
    target.y += touchDelta.y;
  }
  return target;
}

void DragGameObject::onTouchBegan(int id, Vec2 point) {
  Collider* hit = Physics2D::overlapPoint(point);
  touchOn = hit;
  if (!hit || &hit->object() != &object() || dragFingerId != -1) return;
  dragFingerId = id;
  if (Body2D* body = rigidbody2D.get()) {
    // Saved only after the finger is claimed. A second finger has returned above, so the temporary
    // locks of a running drag cannot overwrite the saved ones.
    savedFreezeRotation_ = body->freezeRotation;
    savedFreezePositionX_ = body->freezePositionX;
    savedFreezePositionY_ = body->freezePositionY;
    body->freezeRotation = true;
    body->freezePositionX = false;
    body->freezePositionY = false;
    body->setAngularVelocity(0);
    body->setRotation(0);
    body->setVelocity({0, 0});
    lastTouchPosition = point;
  }
  if (dragType == DragType::Delta) {
    Vec3 p = transform().position();
    // With the object at (3, 2) and the finger at (2, 2) the offset is (1, 0); when the finger
    // reaches (4, 5), targetFor() gives (5, 5).
    touchDelta = Vec2{p.x, p.y} - point;
  }
}

void DragGameObject::onTouchPressed(int id, Vec2 point) {
  if (id != dragFingerId) return;
  positionTemp = targetFor(point);
  Body2D* body = rigidbody2D.get();
  if (!body) {
    transform().setPosition(positionTemp);
    return;
  }
  body->movePosition({positionTemp.x, positionTemp.y});
  body->setVelocity({0, 0});
  // A frame of no length has no speed to measure: the throw is zero, not infinite.
  float dt = world().time().deltaTime;
  // A finger that goes from x = 1.0 to x = 1.2 in a frame of 0.02 s has a speed of 10 units per
  // second.
  finalVelocity = dt > 0 ? (point - lastTouchPosition) * (1.0f / dt) : Vec2{0, 0};
  lastTouchPosition = point;
}

void DragGameObject::onTouchEnded(int id, Vec2 point) {
  if (id != dragFingerId) return;
  positionTemp = targetFor(point);
  if (Body2D* body = rigidbody2D.get()) {
    body->movePosition({positionTemp.x, positionTemp.y});
    body->setType(rigidbodyType2D);
    body->freezeRotation = savedFreezeRotation_;
    body->freezePositionX = savedFreezePositionX_;
    body->freezePositionY = savedFreezePositionY_;
    // Called after the type and locks are back, so the listener gets the body in its normal state.
    // dragFingerId is cleared later, so isTouch() is still true inside the callback.
    onEndDragCallback(finalVelocity);
  } else {
    transform().setPosition(positionTemp);
  }
  dragFingerId = -1;
}

void DragGameObject::ontouchStationary(int, Vec2) {}
void DragGameObject::onTouchMoved(int, Vec2) {}

}  // namespace vb
