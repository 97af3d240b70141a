#pragma once
// The shared touch dispatcher of the whole run: reports every finger and lives
// across scene loads. Touchable objects subscribe to it through
// setTouchHandlerInterface.
#include "game/input/touch_dispatch.h"

namespace vb {

class TouchHandlerExtended : public TouchDispatch {
  VB_COMPONENT(TouchHandlerExtended, TouchDispatch)
 public:
  // When false nothing is read; written directly by callers.
  using TouchDispatch::active;

  // The one shared dispatcher.
  static Handle<TouchHandlerExtended> instance;
  // Makes "[TouchHandler]" with a shared dispatcher unless the instance is alive.
  static void Init();

  // Switches reading on or off.
  void SetActive(bool on) { active = on; }
  // Adds the object's five operations to the five lists.
  void setTouchHandlerInterface(TouchHandlerInterface* listener);
  // Takes the same five registrations away again.
  void removeTouchHandlerInterface(TouchHandlerInterface* listener);

 protected:
  void onCreate() override;
  bool takes(int) const override { return true; }
};

}  // namespace vb
