#pragma once
// Turns touches and the mouse into pointer events on UI objects (frame step 1,
// after the input system sampled this frame). Each pointer is ray cast against
// the UI graphics, topmost first; the object hit gets enter, down, up, click and
// exit, and a drag handler under the pointer (a scroll view) gets the drags.
// When a drag begins over an element that was pressed, the element gets its
// pointer-up and no click: dragging a list over a button does not press it.
//
// Touches hover only while down; the mouse hovers from the first time it moves
// or clicks. The mouse is pointer kMouseFingerId (10), a touch its finger id.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/ui/pointer_events.h"

namespace vb {

class Object;

class UIEventSystem : public System {
 public:
  // Pixels a pressed pointer must move before a drag begins.
  float dragThreshold = 10;

  explicit UIEventSystem(World& world) : world_(world) {}
  // The event system of a world, or null when it has none.
  static UIEventSystem* of(const World& world);

  void onFrameBegin(World& world) override;

  // True when a UI graphic is under the primary pointer (the first finger down, else the mouse).
  bool isPointerOverUI() const;
  // The object a pointer is over as of this frame's events; null when none or no such pointer.
  Object* hoveredObject(int pointerId) const;
  // The object a pointer pressed and still holds; null when none.
  Object* pressedObject(int pointerId) const;

 private:
  struct Pointer {
    int id = 0;
    bool isTouch = true;
    bool down = false;
    bool seen = false;  // reported this frame
    Vec2 position, pressPosition;
    Handle<Object> enter;                 // object under the pointer
    std::vector<Handle<Object>> hovered;  // objects that got enter and not yet exit
    Handle<Object> press, drag;
    bool dragging = false;
    bool eligibleForClick = false;
  };

  Pointer& pointer(int id, bool isTouch);
  void process(Pointer& p, Vec2 position, bool pressed, bool released, bool canceled);
  void updateHover(Pointer& p, Object* newEnter, const PointerEvent& e);
  void processDrag(Pointer& p, PointerEvent& e);
  void release(Pointer& p, Object* hit, bool click);
  PointerEvent eventOf(const Pointer& p, Object* hit, Vec2 delta) const;

  World& world_;
  std::vector<Pointer> pointers_;
  Vec2 lastMouse_;
  bool mouseSeen_ = false;
};

}  // namespace vb
