/*
 * Makes the pinball components known to the minigame registration, and hands over a callback that
 * clears the controller's static state.
 */
#include "game/minigames/pinball/ball_change_scale.h"
#include "game/minigames/pinball/ball_generator.h"
#include "game/minigames/pinball/ball_pin_ball_controll.h"
#include "game/minigames/pinball/game_controller_pinball.h"
#include "game/minigames/pinball/monster_anim_controller.h"
#include "game/minigames/pinball/touch_controller_pinball.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_pinball(MinigameRegistration& r) {
  r.component<GameControllerPinball>();
  r.component<TouchControllerPinball>();
  r.component<BallGenerator>();
  r.component<BallPinBallControll>();
  r.component<BallChangeScale>();
  r.component<MonsterAnimController>();
  // touchPinBall is a static handle, so destroying the component alone does not reset it.
  r.resetStatics([] { TouchControllerPinball::resetStatics(); });
}

}  // namespace vb
