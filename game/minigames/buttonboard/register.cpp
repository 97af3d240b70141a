/*
 * Registers the button board's one component with the registration it is handed.
 */
#include "game/minigames/buttonboard/game_controller_button_board.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_buttonboard(MinigameRegistration& r) { r.component<GameControllerButtonBoard>(); }

}  // namespace vb
