#pragma once
// The main menu, minigame 0 of the hub: a scrolling column of animated icons.
// On the first visit of a run the icons pop in one by one while the column
// makes a long automatic scroll; later visits show them at rest. A tutorial
// hand then invites the child to scroll, until the child does. A touched icon
// asks the hub to open its minigame behind the loading screen's cover.
#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class GameUI;
class RectTransform;
class ScrollView;

class GameControllerMain : public MinigameBaseController {
  VB_COMPONENT(GameControllerMain, MinigameBaseController)
 public:
  // Icons accept a press; true from Init until the first accepted press.
  static bool cantouch;
  // The next Init is the first of the run.
  static bool isFirst;

  // Shared screen elements; the menu starts their LED celebration. Empty: the hub's.
  Handle<GameUI> gameUI;
  // Played as each icon pops in.
  AudioClipRef audioClipEnter;
  // Played when the automatic scroll turns back.
  AudioClipRef audioClipWhoosh;
  // The scroll view's content; its children are the icons, in display order.
  Handle<RectTransform> iconsContent;
  // Reports the normalized scroll position.
  Handle<ScrollView> scrollRect;
  // The tutorial hand.
  Handle<Object> handTuto;
  // Shading at the top and bottom edges of the scroll view.
  Handle<Object> shadowTop;
  Handle<Object> shadowBottom;

  // True once the opening animation has ended; from then on scrolling cancels the tutorial.
  bool introIsEnd = false;
  // Catalogue index of the last touched icon.
  int actuaButtonID = -1;
  // The main camera's position when the menu was created (world units).
  Vec3 cameraStartPosition;

  void Init() override;
  void Restart() override {}
  void Exit() override;

  // An icon's completed press: opens minigame `id` through the hub's covered switch.
  void touchButton(int id);
  // Stops the tutorial and hides the hand.
  void cancelTuto();
  // The scroll view moved: position is normalized (y = 1 at the top, 0 at the bottom).
  void OnValueChange(Vec2 position);

  // First visit: the long automatic scroll, then the tutorial.
  Routine showIcons();
  // First visit: the icons pop in one after another.
  Routine buttonAnimation();
  // The hand shows the scroll gesture 3 s from now, over and over.
  Routine startTuto();

  // Puts the statics back to their start values (a new run; tests).
  static void resetStatics();

 protected:
  void onCreate() override;

 private:
  // Takes the camera's start position and listens to the scroll view, once.
  void takeStart();
  // The opening scroll's way back to the top.
  Tween introScrollBack_;
  bool startTaken_ = false;
  bool listening_ = false;
};

}  // namespace vb
