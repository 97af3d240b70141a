/*
 * Gives the minigame registration the component type GameControllerLines, which is all this
 * minigame registers.
 */
#include "game/minigames/magicline/game_controller_lines.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_magicline(MinigameRegistration& r) { r.component<GameControllerLines>(); }

}  // namespace vb
