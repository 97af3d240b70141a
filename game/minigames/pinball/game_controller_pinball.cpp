/*
 * Shows and hides the minigame through the base class, and reactivates its panel each time the
 * object is enabled.
 */
#include "game/minigames/pinball/game_controller_pinball.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(GameControllerPinball) {}

void GameControllerPinball::Init() { showMinigame(); }

void GameControllerPinball::Exit() { hideMinigame(); }

void GameControllerPinball::onEnable() {
  MinigameBaseController::onEnable();
  if (Object* panel = minigamePanel.get()) panel->setActive(true);
}

}  // namespace vb
