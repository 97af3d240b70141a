#pragma once
// Makes its own object a simple touch target: raises the scene's event lists
// when a touch begins on it, is held on it, ends on it and clicks it. Objects
// are matched by name, so two objects of the same name react together.
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/event_list.h"

namespace vb {

class Collider;

class TouchEvent : public Component {
  VB_COMPONENT(TouchEvent, Component)
 public:
  // Raised when a touch begins on the object.
  EventList onTouchBegan;
  // Raised while the captured touch is held over the object.
  EventList onTouchPressed;
  // Raised when the captured touch ends on the object or leaves it.
  EventList onTouchEnded;
  // Raised after onTouchEnded when the touch ends on the object.
  EventList onTouchClick;

  // The collider found under the last touch point; none when nothing was there.
  Handle<Collider> raycastHit2D;
  // The finger holding the object; -1 when none.
  int fingerId = -1;

  // The three reports from TouchHandler::instance.
  void touchBegan(int id, Vec2 point);
  void touchPressed(int id, Vec2 point);
  void touchEnded(int id, Vec2 point);

 protected:
  void onStart() override;
  void onDestroy() override;

 private:
  // Queries the collider at the point; true when its object has this object's name.
  bool hitsSelf(Vec2 point);
};

}  // namespace vb
