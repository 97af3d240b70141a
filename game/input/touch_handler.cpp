/*
 * Creates the free-standing handler on demand and shares it through instance; repeated Init calls
 * keep a live one.
 */
#include "game/input/touch_handler.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

Handle<TouchHandler> TouchHandler::instance;

VB_REFLECT(TouchHandler) { r.field("multitouch", &TouchHandler::multitouch); }

void TouchHandler::Init() {
  if (instance) return;
  World& world = World::current();
  instance = world.createObject("[TouchHandler]")->addComponent<TouchHandler>();
}

}  // namespace vb
