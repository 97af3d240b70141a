#pragma once
// A sleepy jelly in a walled box: the child grabs it and pulls, it stretches
// towards the finger and screams, and on release it shoots the other way,
// bounces off the walls leaving sticky splats and springs back to sleep (the
// jelly itself is JellyDeform). The first visit shows a hand pulling the jelly
// until the child touches it. The minigame never completes.
#include "game/shell/minigame_base_controller.h"

namespace vb {

class JellyDeform;

class GameControllerJellyDeform : public MinigameBaseController {
  VB_COMPONENT(GameControllerJellyDeform, MinigameBaseController)
 public:
  // The hint hand; moved in the jelly's space (the jelly rests at the origin).
  Handle<Object> handTuto;

  // Settings key: 1 once the jelly has been touched (the hint is not shown again).
  static constexpr const char* kTutoKey = "playJellyTuto";

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // Stops the hint for good: the hand goes and the settings remember it.
  void stopJellyTuto();

  // The hand pulling the jelly up and to the right, again and again.
  Routine jellyTuto();

 protected:
  void onCreate() override;

 private:
  void hideHand();
};

}  // namespace vb
