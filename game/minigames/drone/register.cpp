/*
 * Registers the drone's bump reaction and its flight controller with the registration object
 * passed in.
 */
#include "game/minigames/drone/dron.h"
#include "game/minigames/drone/game_controller_dron.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_drone(MinigameRegistration& r) {
  r.component<Dron>();
  r.component<GameControllerDron>();
}

}  // namespace vb
