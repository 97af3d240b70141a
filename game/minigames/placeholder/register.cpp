#include "game/minigames/placeholder/register.h"

#include "engine/core/reflect.h"
#include "game/minigames/placeholder/game_controller_placeholder.h"

namespace vb {

void registerPlaceholderComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<GameControllerPlaceholder>();
}

}  // namespace vb
