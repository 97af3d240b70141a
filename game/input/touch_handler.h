#pragma once
// A minigame's own touch dispatcher: reports only the first finger unless
// multitouch, and reads nothing while switched off with SetActive(false).
#include "game/input/touch_dispatch.h"

namespace vb {

class TouchHandler : public TouchDispatch {
  VB_COMPONENT(TouchHandler, TouchDispatch)
 public:
  // When false only finger 0 is reported.
  bool multitouch = false;

  // The free-standing handler made by Init (used by TouchEvent).
  static Handle<TouchHandler> instance;
  // Makes "[TouchHandler]" with a handler unless the instance is alive.
  static void Init();

  // Switches reading on or off.
  void SetActive(bool on) { active = on; }
  // Whether the handler reads input now.
  bool isActive() const { return active; }
  // The one listener object called after the events, replacing the previous one.
  void setTouchHandlerInterface(TouchHandlerInterface* listener) { touchHandlerInterface = listener; }

 protected:
  bool takes(int fingerId) const override { return multitouch || fingerId == 0; }
};

}  // namespace vb
