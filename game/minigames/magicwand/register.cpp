/*
 * Gives the minigame registration the component type GameControllerMagicWand, which is all this
 * minigame registers.
 */
#include "game/minigames/magicwand/game_controller_magic_wand.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_magicwand(MinigameRegistration& r) { r.component<GameControllerMagicWand>(); }

}  // namespace vb
