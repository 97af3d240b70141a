/*
 * Subscribes a touchable to the shared dispatcher on start and undoes it on destruction. The
 * dispatcher must exist by then, otherwise an error is logged and the object gets no reports.
 */
#include "game/input/touch_handler_interface.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/event_system.h"
#include "game/input/touch_handler_extended.h"

namespace vb {

VB_REFLECT(TouchHandlerInterface) {}

// One list for all touchables, created on first use and returned by reference so that callers edit
// it directly.
std::vector<int>& TouchHandlerInterface::fingerIds() {
  static std::vector<int> ids;
  return ids;
}

void TouchHandlerInterface::onStart() {
  TouchHandlerExtended* shared = TouchHandlerExtended::instance.get();
  if (!shared) {
    Log::error("'" + object().name() + "': no shared TouchHandlerExtended to subscribe to");
    return;
  }
  shared->setTouchHandlerInterface(this);
}

void TouchHandlerInterface::onDestroy() {
  if (TouchHandlerExtended* shared = TouchHandlerExtended::instance.get()) shared->removeTouchHandlerInterface(this);
  // An object destroyed while held must give its finger back, or that finger id could capture
  // nothing afterwards.
  auto& ids = fingerIds();
  auto it = std::find(ids.begin(), ids.end(), actualTouchFingerId);
  if (it != ids.end()) ids.erase(it);
}

bool TouchHandlerInterface::isPointerOverUIObject() const {
  UIEventSystem* events = UIEventSystem::of(world());
  return events && events->isPointerOverUI();
}

}  // namespace vb
