/*
 * Adds the hidden coin controller's component type to the registration it receives.
 */
#include "game/minigames/hiddencoin/game_controller_hidden_coin.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_hiddencoin(MinigameRegistration& r) { r.component<GameControllerHiddenCoin>(); }

}  // namespace vb
