#pragma once
// A hold button for world colliders and UI elements alike: raises onPressBegan
// when pressed, onPressed every frame while held, and onPressEnded on release.
// Held through both a UI pointer and its collider, it raises onPressed twice a frame.
#include "engine/core/world.h"
#include "engine/scene/event_list.h"
#include "engine/ui/pointer_events.h"
#include "game/input/collider_press.h"

namespace vb {

class TouchButtonExtend : public Component,
                          public PointerDownHandler,
                          public PointerUpHandler,
                          public PointerEnterHandler,
                          public PointerExitHandler {
  VB_COMPONENT(TouchButtonExtend, Component)
 public:
  // True while held through a UI pointer.
  bool pressed = false;
  // True while held through the object's world collider.
  bool istouching = false;
  // Raised every frame while held (once per way it is held).
  EventList onPressed;
  // Raised when a press begins.
  EventList onPressBegan;
  // Raised when a press ends.
  EventList onPressEnded;

  // UI pointer events on the element.
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;

 protected:
  void onUpdate() override;

 private:
  void pointerLeft();

  ColliderPress press_;
};

}  // namespace vb
