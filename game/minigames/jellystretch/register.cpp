/*
 * Registers the controller and the jelly of the stretch minigame as components with the
 * registration object.
 */
#include "game/minigames/jellystretch/game_controller_jelly_deform.h"
#include "game/minigames/jellystretch/jelly_deform.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_jellystretch(MinigameRegistration& r) {
  r.component<GameControllerJellyDeform>();
  r.component<JellyDeform>();
}

}  // namespace vb
