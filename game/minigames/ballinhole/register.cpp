/*
 * Adds the ball and hole controller to the components being registered.
 */
#include "game/minigames/ballinhole/game_controller_ball_hole.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_ballinhole(MinigameRegistration& r) { r.component<GameControllerBallHole>(); }

}  // namespace vb
