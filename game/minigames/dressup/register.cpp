/*
 * Registers the dress-up controller with the registration object it is given.
 */
#include "game/minigames/dressup/game_controller_puzzle.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_dressup(MinigameRegistration& r) { r.component<GameControllerPuzzle>(); }

}  // namespace vb
