/*
 * Makes the pug band's controller known to the component registry for scene files.
 */
#include "game/minigames/puginstruments/game_controller_pug_instrumets.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_puginstruments(MinigameRegistration& r) { r.component<GameControllerPugInstrumets>(); }

}  // namespace vb
