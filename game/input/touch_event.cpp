/*
 * Follows one finger over this object using the lists of the free-standing TouchHandler.
 * touchBegan stores the finger when the point hits the object, touchPressed raises the held event
 * or drops the finger once it slides off, and touchEnded raises the end and then the click.
 * fingerId is the state between these calls, with -1 meaning free.
 */
#include "game/input/touch_event.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/reflect_impl.h"
#include "game/input/touch_handler.h"

namespace vb {

VB_REFLECT(TouchEvent) {
  r.field("onTouchBegan", &TouchEvent::onTouchBegan)
      .field("onTouchPressed", &TouchEvent::onTouchPressed)
      .field("onTouchEnded", &TouchEvent::onTouchEnded)
      .field("onTouchClick", &TouchEvent::onTouchClick);
}

void TouchEvent::onStart() {
  // Comes before the subscriptions so that an instance exists to subscribe to.
  TouchHandler::Init();
  if (TouchHandler* handler = TouchHandler::instance.get()) {
    handler->touchBegan.add(this, &TouchEvent::touchBegan);
    handler->touchPressed.add(this, &TouchEvent::touchPressed);
    handler->touchEnded.add(this, &TouchEvent::touchEnded);
  }
  fingerId = -1;
}

void TouchEvent::onDestroy() {
  if (TouchHandler* handler = TouchHandler::instance.get()) {
    handler->touchBegan.remove(this, &TouchEvent::touchBegan);
    handler->touchPressed.remove(this, &TouchEvent::touchPressed);
    handler->touchEnded.remove(this, &TouchEvent::touchEnded);
  }
}

bool TouchEvent::hitsSelf(Vec2 point) {
  Collider* hit = Physics2D::overlapPoint(point);
  raycastHit2D = hit;
  // Only the collider returned by the query is compared, so another object reported at that point
  // blocks the hit.
  return hit && hit->object().name() == object().name();
}

void TouchEvent::touchBegan(int id, Vec2 point) {
  if (fingerId != -1) return;
  if (!hitsSelf(point)) return;
  onTouchBegan.invoke();
  fingerId = id;
}

void TouchEvent::touchPressed(int, Vec2 point) {
  if (fingerId == -1) return;
  if (hitsSelf(point)) {
    onTouchPressed.invoke();
  } else {
    // Sliding off ends the touch without a click, and clearing fingerId means a later lift raises
    // nothing more.
    onTouchEnded.invoke();
    fingerId = -1;
  }
}

void TouchEvent::touchEnded(int, Vec2 point) {
  if (fingerId == -1) return;
  if (!hitsSelf(point)) return;
  onTouchEnded.invoke();
  onTouchClick.invoke();
  fingerId = -1;
}

}  // namespace vb
