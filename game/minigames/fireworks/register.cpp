/*
 * Registers the rocket component and both fireworks controllers with the minigame registration,
 * through a single function.
 */
#include "game/minigames/fireworks/firework.h"
#include "game/minigames/fireworks/game_controller_firework2.h"
#include "game/minigames/fireworks/game_controller_fireworks.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_fireworks(MinigameRegistration& r) {
  r.component<Firework>();
  r.component<GameControllerFirework2>();
  r.component<GameControllerFireworks>();
}

}  // namespace vb
