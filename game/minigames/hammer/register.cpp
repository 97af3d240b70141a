/*
 * Makes the hammer controller available by adding its component type to the registration passed
 * in.
 */
#include "game/minigames/hammer/game_controller_hammer.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_hammer(MinigameRegistration& r) { r.component<GameControllerHammer>(); }

}  // namespace vb
