/*
 * Registers GameControllerEaterBall, the eater-ball minigame's one component, through the
 * registration object passed in.
 */
#include "game/minigames/eaterball/game_controller_eater_ball.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_eaterball(MinigameRegistration& r) { r.component<GameControllerEaterBall>(); }

}  // namespace vb
