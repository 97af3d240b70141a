/*
 * Registers the placeholder controller as a component of its minigame.
 */
#include "game/minigames/placeholder/game_controller_placeholder.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_placeholder(MinigameRegistration& r) { r.component<GameControllerPlaceholder>(); }

}  // namespace vb
