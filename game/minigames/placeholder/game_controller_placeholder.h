#pragma once
// Stands in a catalogue slot until its minigame is built: it shows the
// minigame's name; the hub's back button leads back to the menu.
#include <string>

#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class TextRenderer;

class GameControllerPlaceholder : public MinigameBaseController {
  VB_COMPONENT(GameControllerPlaceholder, MinigameBaseController)
 public:
  // The minigame's name as the child reads it.
  std::string minigameName;
  // Shows minigameName; may be empty.
  Handle<TextRenderer> label;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;
};

}  // namespace vb
