/*
 * Keeps a single shared dispatcher and connects listener objects to its event lists. Init or a
 * scene may create it; onCreate decides which one becomes instance. Listeners must be removed with
 * the same five pairs they were added with.
 */
#include "game/input/touch_handler_extended.h"

#include "engine/scene/reflect_impl.h"
#include "game/input/touch_handler_interface.h"

namespace vb {

Handle<TouchHandlerExtended> TouchHandlerExtended::instance;

VB_REFLECT(TouchHandlerExtended) {
  r.field("active", static_cast<bool TouchHandlerExtended::*>(&TouchHandlerExtended::active));
}

void TouchHandlerExtended::Init() {
  if (instance) return;
  // The result is not stored here because onCreate sets instance itself.
  World::current().createObject("[TouchHandler]")->addComponent<TouchHandlerExtended>();
}

void TouchHandlerExtended::onCreate() {
  // Only a root object is kept across loads; one with a parent is left to the fate of its
  // hierarchy.
  if (!object().parent()) world().keepAcrossLoads(object());
  // A second dispatcher destroys its whole object, not just the component, and leaves instance
  // pointing at the first.
  if (instance && instance.get() != this) {
    object().destroy();
    return;
  }
  instance = this;
}

void TouchHandlerExtended::setTouchHandlerInterface(TouchHandlerInterface* listener) {
  if (!listener) return;
  touchBegan.add(listener, &TouchHandlerInterface::onTouchBegan);
  touchStationary.add(listener, &TouchHandlerInterface::ontouchStationary);
  touchMoved.add(listener, &TouchHandlerInterface::onTouchMoved);
  touchEnded.add(listener, &TouchHandlerInterface::onTouchEnded);
  touchPressed.add(listener, &TouchHandlerInterface::onTouchPressed);
}

void TouchHandlerExtended::removeTouchHandlerInterface(TouchHandlerInterface* listener) {
  if (!listener) return;
  touchBegan.remove(listener, &TouchHandlerInterface::onTouchBegan);
  touchStationary.remove(listener, &TouchHandlerInterface::ontouchStationary);
  touchMoved.remove(listener, &TouchHandlerInterface::onTouchMoved);
  touchEnded.remove(listener, &TouchHandlerInterface::onTouchEnded);
  touchPressed.remove(listener, &TouchHandlerInterface::onTouchPressed);
}

}  // namespace vb
