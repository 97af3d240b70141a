/*
 * Registers the component types of the bubble shooter: its controller and the bubble.
 */
#include "game/minigames/bubbleshooter/bubble.h"
#include "game/minigames/bubbleshooter/game_controller_bubble_shooter.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_bubbleshooter(MinigameRegistration& r) {
  r.component<GameControllerBubbleShooter>();
  r.component<Bubble>();
}

}  // namespace vb
