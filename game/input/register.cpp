#include "game/input/register.h"

#include "engine/core/reflect.h"
#include "game/input/touch_event.h"
#include "game/input/touch_handler.h"
#include "game/input/touch_handler_extended.h"

namespace vb {

void registerInputComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<TouchHandler>();
  registry.add<TouchHandlerExtended>();
  registry.add<TouchEvent>();
}

}  // namespace vb
