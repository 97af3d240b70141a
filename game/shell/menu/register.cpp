/*
 * Puts the menu's controller, its icon button and the grid that builds the icons into the global
 * ComponentRegistry in one call.
 */
#include "game/shell/menu/register.h"

#include "engine/core/reflect.h"
#include "game/shell/menu/game_controller_main.h"
#include "game/shell/menu/main_button.h"
#include "game/shell/menu/menu_icon_grid.h"

namespace vb {

void registerMenuComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<GameControllerMain>();
  registry.add<MainButton>();
  registry.add<MenuIconGrid>();
}

}  // namespace vb
