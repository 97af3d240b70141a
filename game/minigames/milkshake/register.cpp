/*
 * Registers the two components of the milkshake minigame: the controller and the zone whose spill
 * count it polls.
 */
#include "game/minigames/milkshake/game_controller_milk_shake.h"
#include "game/minigames/milkshake/milk_shake_limits.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_milkshake(MinigameRegistration& r) {
  r.component<GameControllerMilkShake>();
  r.component<MilkShakeLimits>();
}

}  // namespace vb
