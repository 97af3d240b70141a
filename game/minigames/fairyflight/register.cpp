/*
 * Hands the two component types of the fairy flight, star and controller, to the registration
 * object.
 */
#include "game/minigames/fairyflight/game_controller_fairy_tail.h"
#include "game/minigames/fairyflight/star_point.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_fairyflight(MinigameRegistration& r) {
  r.component<StarPoint>();
  r.component<GameControllerFairyTail>();
}

}  // namespace vb
