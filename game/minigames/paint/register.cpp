/*
 * Registers the paint controller as a component through the registration object passed in.
 */
#include "game/minigames/paint/game_controller_paint.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_paint(MinigameRegistration& r) { r.component<GameControllerPaint>(); }

}  // namespace vb
