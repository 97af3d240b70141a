/*
 * Registers the balloon minigame's component types and hands over a function that resets their
 * static state. Statics belong to no object, so removing the components would not bring them back
 * to their start values.
 */
#include "game/minigames/balloons/balloon.h"
#include "game/minigames/balloons/balloon_item.h"
#include "game/minigames/balloons/balloon_special.h"
#include "game/minigames/balloons/camera_shake.h"
#include "game/minigames/balloons/game_controller_balloons.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_balloons(MinigameRegistration& r) {
  r.component<Balloon>();
  r.component<BalloonSpecial>();
  r.component<BalloonItem>();
  r.component<CameraShake>();
  r.component<GameControllerBalloons>();
  r.resetStatics([] {
    GameControllerBalloons::resetStatics();
    Balloon::quantity = 0;
  });
}

}  // namespace vb
