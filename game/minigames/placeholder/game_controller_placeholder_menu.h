#pragma once
// Stands in for the main menu until it is built: one button per catalogue
// slot, laid out in a grid; a touched button opens its slot through the hub's
// covered switch. One press per visit.
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class Game;
class Sprite;
class TouchHandler;

class GameControllerPlaceholderMenu : public MinigameBaseController {
  VB_COMPONENT(GameControllerPlaceholderMenu, MinigameBaseController)
 public:
  // The hub whose slots the buttons open.
  Handle<Game> hub;
  // The face of a button.
  std::shared_ptr<Sprite> buttonSprite;
  // Buttons per row.
  int columns = 7;
  // Distance between button centres, world units.
  Vec2 spacing{2.2f, 1.55f};
  // Centre of the top-left button, local world units.
  Vec2 firstButton{-6.6f, 3.1f};
  // Width and height of a button, world units.
  Vec2 buttonSize{2.1f, 1.35f};

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // Opens slot `index` as a touched button would.
  void press(int index);

 protected:
  void onCreate() override;

 private:
  void buildButtons();
  std::string slotTitle(int index) const;
  void touchBegan(int fingerId, Vec2 point);
  TouchHandler* touchHandler_ = nullptr;
  bool built_ = false;
  bool pressed_ = false;
};

}  // namespace vb
