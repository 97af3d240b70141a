#pragma once
// Jelly slicing: jellies of three colours are tossed up from below the screen;
// every finger (up to twelve) drags a glowing blade, and a jelly that a moving
// blade touches bursts into a splash of its colour and two smaller jellies,
// which can be cut again after a short moment. The minigame never completes.
#include <vector>

#include "game/shell/minigame_base_controller.h"

namespace vb {

class FingerKnife;
class Jelly;

class GameControllerFruitNinja : public MinigameBaseController {
  VB_COMPONENT(GameControllerFruitNinja, MinigameBaseController)
 public:
  // The jelly every toss copies.
  Handle<Jelly> jelly;
  // The blade every finger's blade copies.
  Handle<FingerKnife> fingerKnifeBase;
  // Holds the jellies, the halves and the splashes.
  Handle<Object> jellyParent;
  // Holds the blades.
  Handle<Object> fingerParent;

  // Blades by finger id, 0 to 11; made once, when the controller is created.
  std::vector<Handle<FingerKnife>> fingerKnifes;

  static constexpr int kBlades = 12;

  void Init() override;
  void Restart() override {}
  void Exit() override;

  // Endless: a jelly tossed every 2 to 4 seconds.
  Routine spawn();

 protected:
  void onCreate() override;

 private:
  void clearJellies();
};

}  // namespace vb
