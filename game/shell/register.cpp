/*
 * Registers the hub, its UI and the loading screen as component types in the one global registry.
 */
#include "game/shell/register.h"

#include "engine/core/reflect.h"
#include "game/shell/game.h"
#include "game/shell/game_loading_screen.h"
#include "game/shell/game_ui.h"

namespace vb {

void registerShellComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<Game>();
  registry.add<GameUI>();
  registry.add<GameLoadingScreen>();
}

}  // namespace vb
