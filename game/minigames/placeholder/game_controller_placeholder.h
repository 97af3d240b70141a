#pragma once
// Stands in a catalogue slot until its minigame is built: it shows the slot's
// name; the hub's back button leads back to the menu.
#include <string>

#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class TextRenderer;

class GameControllerPlaceholder : public MinigameBaseController {
  VB_COMPONENT(GameControllerPlaceholder, MinigameBaseController)
 public:
  // The name shown; empty: the slot's display name in the current language, from the catalogue.
  std::string minigameName;
  // Shows the name; may be empty.
  Handle<TextRenderer> label;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override { hideMinigame(); }

 protected:
  // A slot opened at start-up is shown before the language service starts.
  void onStart() override { showName(); }

 private:
  void showName();
};

}  // namespace vb
