/*
 * Hands the spinner's controller, this minigame's one component type, to the registration object.
 */
#include "game/minigames/fidgetspinner/game_controller_fidget_spinner.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_fidgetspinner(MinigameRegistration& r) { r.component<GameControllerFidgetSpinner>(); }

}  // namespace vb
