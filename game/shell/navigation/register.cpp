/*
 * Puts the game icon, the home button and the back button into the global component registry,
 * which must exist before they are added.
 */
#include "game/shell/navigation/register.h"

#include "engine/core/reflect.h"
#include "game/shell/navigation/game_icon_ui.h"
#include "game/shell/navigation/global_back_button.h"
#include "game/shell/navigation/home_button_script.h"

namespace vb {

void registerNavigationComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<GameIconUI>();
  registry.add<HomeButtonScript>();
  registry.add<GlobalBackButton>();
}

}  // namespace vb
