#pragma once
// The loading screen of the running game: a full-screen gradient, a colour
// overlay that fades in and out, a progress bar, a native-ad panel and a
// dancing character. One instance lives for the whole run. Three transitions:
// cover and uncover (the hub's switches), into a scene of its own, and back to
// the main scene. A request while a transition runs is ignored.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/world.h"

namespace vb {

class SkeletonAnimation;
class UIImage;

class GameLoadingScreen : public Component {
  VB_COMPONENT(GameLoadingScreen, Component)
 public:
  // The single instance of the run.
  static Handle<GameLoadingScreen> myGameLoadingScreen;
  // True while the screen is covered and a native ad may be shown on it.
  static bool canShowNative;
  // Hooks the ads fill: after uncovering in a simple transition, and before
  // uncovering after a scene change.
  static Slot<> nativeAdStep;
  static Slot<> bannerStep;

  // The screen's root panel, shown only during a transition.
  Handle<Object> LoadingScreen;
  // The progress bar, scaled in and out.
  Handle<Object> progressBar;
  // The dancing character (a skeleton drawn on the canvas).
  Handle<SkeletonAnimation> DancingElf;
  // The colour overlay.
  Handle<UIImage> Fade;
  // Overlay colour when covering.
  Color On{1, 1, 1, 1};
  // Overlay colour when clear.
  Color Off{1, 1, 1, 0};
  // Seconds the screen stays covered.
  float pauseTime = 1;
  // Seconds uncovering takes.
  float endTime = 0.5f;
  // Seconds covering takes.
  float startTime = 0.5f;
  // The panel that shows a native ad.
  Handle<Object> nativeAdPanel;
  // The gradient, bottom row first.
  std::vector<Color> backgroundColors;
  // Seconds of the bar's and panel's scale tweens.
  float barProgressBounceTime = 0.3f;

  // Called once the screen is fully covered in a simple transition; may be empty.
  std::function<void()> onCompleteFade;
  // Found at creation: child 0 of child 0.
  Handle<UIImage> backgroundImage;
  // A transition is running.
  bool onTransition = false;

  // Covers, waits pauseTime, uncovers.
  void doSimpleTransition();
  // Covers, replaces the current scene with `scene`, uncovers.
  void doTransitionToMg(const std::string& scene);
  // Covers, loads the main scene (build index 1) in the background, uncovers.
  void doTransitionToMain();
  // Stores onCompleteFade.
  void setOnCompleteFade(std::function<void()> callback);

  // Scales the bar and the ad panel in (on) or out.
  void BarProgressAnim(bool on);
  // Plays one of the five dances, looping, on track 0 of the dancer.
  void RandomDance();

  Routine simpleTransition();
  Routine GlobalTransition(std::string scene);
  Routine LoadingToMain();

 protected:
  void onCreate() override;

 private:
  Routine cover();
  Routine uncover();
  void buildBackground();
};

}  // namespace vb
