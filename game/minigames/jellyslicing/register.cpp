/*
 * Adds the jelly-slicing controller, the jelly and the blade to the registration it is given, one
 * call per type.
 */
#include "game/minigames/jellyslicing/finger_knife.h"
#include "game/minigames/jellyslicing/game_controller_fruit_ninja.h"
#include "game/minigames/jellyslicing/jelly.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_jellyslicing(MinigameRegistration& r) {
  r.component<GameControllerFruitNinja>();
  r.component<Jelly>();
  r.component<FingerKnife>();
}

}  // namespace vb
