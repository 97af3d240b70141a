#pragma once
// Pointer events the UI event system sends to components of UI objects. A
// component takes an event by deriving from the matching handler as well as
// from Component:
//
//   class GameIcon : public Component, public PointerClickHandler {
//     VB_COMPONENT(GameIcon, Component)
//    public:
//     void onPointerClick(const PointerEvent& e) override { ... }
//   };
//
// Down, up, click and the drags go to the first object, from the one hit upwards,
// that has a handler for them; enter and exit go to every object the pointer
// comes into or leaves, the hit object and its parents.
#include "engine/core/math.h"

namespace vb {

class Object;

struct PointerEvent {
  // Finger id of a touch, or kMouseFingerId (10) for the mouse.
  int pointerId = 0;
  // Where the pointer is, in screen pixels with the origin at the bottom left.
  Vec2 position;
  // Movement since the last frame, in pixels.
  Vec2 delta;
  // Where the pointer went down, in pixels.
  Vec2 pressPosition;
  // The object whose graphic the pointer is over (topmost); null when over none.
  Object* hit = nullptr;
  // The object that received the pointer-down; null when none.
  Object* pressed = nullptr;
  // True while the pointer drags (it moved past the drag threshold with a drag handler under it).
  bool dragging = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  // The pointer went down over this object.
  virtual void onPointerDown(const PointerEvent& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  // The pointer that went down over this object went up (wherever it is now).
  virtual void onPointerUp(const PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  // The pointer went down and up over this object without dragging a scroll view.
  virtual void onPointerClick(const PointerEvent& e) = 0;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  // The pointer came over this object or one of its children.
  virtual void onPointerEnter(const PointerEvent& e) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  // The pointer left this object and its children (a touch also leaves when it lifts).
  virtual void onPointerExit(const PointerEvent& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // The pointer went down over this object; a drag may follow.
  virtual void onInitializePotentialDrag(const PointerEvent&) {}
  // The pointer moved past the drag threshold.
  virtual void onBeginDrag(const PointerEvent& e) = 0;
  // Each frame the dragging pointer moved.
  virtual void onDrag(const PointerEvent& e) = 0;
  // The dragging pointer went up.
  virtual void onEndDrag(const PointerEvent& e) = 0;
};

}  // namespace vb
