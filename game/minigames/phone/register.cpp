/*
 * Registers the phone controller as a component through the registration object passed in.
 */
#include "game/minigames/phone/game_controller_phone.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_phone(MinigameRegistration& r) { r.component<GameControllerPhone>(); }

}  // namespace vb
