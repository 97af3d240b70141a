/*
 * Enters the input components in the global ComponentRegistry, one add call per type.
 */
#include "game/input/register.h"

#include "engine/core/reflect.h"
#include "game/input/button_world.h"
#include "game/input/drag_game_object.h"
#include "game/input/lever_control.h"
#include "game/input/lever_push_source.h"
#include "game/input/on_off_button.h"
#include "game/input/on_off_delay_button.h"
#include "game/input/scroll_zoom.h"
#include "game/input/tgo_interactuable.h"
#include "game/input/tgo_scale_animation.h"
#include "game/input/touch_button_extend.h"
#include "game/input/touch_event.h"
#include "game/input/touch_game_object.h"
#include "game/input/touch_handler.h"
#include "game/input/touch_handler_extended.h"

namespace vb {

// A derived component has its own entry beside its base, as OnOffDelayButton has next to
// OnOffButton. ColliderPress gets none, being a plain member of ButtonWorld and not a component,
// and neither does TouchHandlerInterface, the base of DragGameObject.
void registerInputComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<TouchHandler>();
  registry.add<TouchHandlerExtended>();
  registry.add<TouchEvent>();
  registry.add<TouchGameObject>();
  registry.add<DragGameObject>();
  registry.add<TGOInteractuable>();
  registry.add<TGOScaleAnimation>();
  registry.add<ButtonWorld>();
  registry.add<OnOffButton>();
  registry.add<OnOffDelayButton>();
  registry.add<TouchButtonExtend>();
  registry.add<LeverPushSource>();
  registry.add<LeverControl>();
  registry.add<ScrollZoom>();
}

}  // namespace vb
