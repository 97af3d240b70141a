#pragma once
// The turtle: a pet turtle wanders its pen. The child can pick it up (it pulls
// into its shell), carry it, put it down gently (it comes out dizzy) or fling
// it (it slides and bounces off the walls, then comes out dizzy); a tap on a
// paw makes it hide, sulk and come out again. The behaviour is the Turtle's;
// the controller shows the pen and resets the turtle. It never completes.
#include "game/shell/minigame_base_controller.h"

namespace vb {

class Turtle;

class GameControllerTurtleTouch : public MinigameBaseController {
  VB_COMPONENT(GameControllerTurtleTouch, MinigameBaseController)
 public:
  Handle<Turtle> turtle;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

 protected:
  void onCreate() override;
};

}  // namespace vb
