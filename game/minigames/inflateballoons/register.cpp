/*
 * Puts the balloon and its controller into the registration it is handed, one component call per
 * type.
 */
#include "game/minigames/inflateballoons/ballon_inflable.h"
#include "game/minigames/inflateballoons/game_controller_inflate_ballons.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_inflateballoons(MinigameRegistration& r) {
  r.component<BallonInflable>();
  r.component<GameControllerInflateBallons>();
}

}  // namespace vb
