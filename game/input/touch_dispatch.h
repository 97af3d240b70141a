#pragma once
// What both touch dispatchers share: once a frame they read the platform's
// touches (and, in desktop builds, the left mouse button as finger 10), turn
// each screen point into a world point through the main camera, and report it
// as began, moved, stationary, pressed (moved or stationary) or ended. Canceled
// touches are reported to nobody. Switched off, a dispatcher reads nothing; a
// finger that lifted meanwhile is reported ended, at the last point it was
// reported at, when the dispatcher reads again.
#include <map>

#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/input/touch.h"
#include "game/input/touch_handler_interface.h"

namespace vb {

class Input;

class TouchDispatch : public Component {
  VB_COMPONENT(TouchDispatch, Component)
 public:
  // A listener of touch reports: finger id, world point.
  using TouchEventCallback = Slot<int, Vec2>::Fn;

  // Subscription lists; listeners run in the order added.
  Event<int, Vec2> touchBegan;
  Event<int, Vec2> touchStationary;
  Event<int, Vec2> touchMoved;
  Event<int, Vec2> touchEnded;
  Event<int, Vec2> touchPressed;

  // Replace the single callback of each kind.
  void onTouchBegan(TouchEventCallback callback) { touchBeganCallback.set(std::move(callback)); }
  void onTouchStationary(TouchEventCallback callback) { touchStationaryCallback.set(std::move(callback)); }
  void onTouchMoved(TouchEventCallback callback) { touchMovedCallback.set(std::move(callback)); }
  void onTouchEnded(TouchEventCallback callback) { touchEndedCallback.set(std::move(callback)); }
  void onTouchPressed(TouchEventCallback callback) { touchPressedCallback.set(std::move(callback)); }

  // Reports one touch (world point) to the callbacks, lists and single listener, in the fixed order.
  void dispatch(int fingerId, Vec2 point, TouchPhase phase);

 protected:
  // Whether a touch with this finger id is reported.
  virtual bool takes(int fingerId) const = 0;
  void onUpdate() override;

  Slot<int, Vec2> touchBeganCallback;
  Slot<int, Vec2> touchStationaryCallback;
  Slot<int, Vec2> touchMovedCallback;
  Slot<int, Vec2> touchEndedCallback;
  Slot<int, Vec2> touchPressedCallback;
  // One listener object called after the events; set only by TouchHandler.
  Handle<TouchHandlerInterface> touchHandlerInterface;
  // World point of the mouse at the last mouse report.
  Vec3 lastTouchPosition{0, 0, 0};
  // When false nothing is read at all.
  bool active = true;

 private:
  // A finger read from the platform and not yet reported ended.
  struct HeldFinger {
    Vec2 point;           // world point of its last report
    bool lifted = false;  // its touch ended while nothing was read
  };
  // Reports a touch read from the platform and keeps track of the fingers held.
  void report(int fingerId, Vec2 point, TouchPhase phase);
  // While switched off: notes the held fingers whose touch ends unseen.
  void noteLifts(const Input& input);
  // Reports ended the held fingers whose touch has gone, before this frame's reports.
  void releaseLifted(const Input& input);

  std::map<int, HeldFinger> held_;
};

}  // namespace vb
