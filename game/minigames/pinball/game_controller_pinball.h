#pragma once
// A small pinball table: after a 3-2-1 countdown a ball drops in from the top;
// touching the left or the right half of the screen flips that flipper; bumpers
// bounce and flash; a monster at the bottom eats the ball that reaches its
// mouth, cheers, and a new ball drops in; a ball that slips past it makes it
// pull a face. The minigame never completes.
#include "game/shell/minigame_base_controller.h"

namespace vb {

class GameControllerPinball : public MinigameBaseController {
  VB_COMPONENT(GameControllerPinball, MinigameBaseController)
 public:
  void Init() override;
  void Restart() override {}
  void Exit() override;

 protected:
  // Each time the object is shown, as Init does (the table's own pieces restart themselves).
  void onEnable() override;
};

}  // namespace vb
