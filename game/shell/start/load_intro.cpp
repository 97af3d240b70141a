/*
 * Times the background load against the intro video and animates the waiting text in a second
 * routine. Intro starts LoadNewScene once the video is ready, and sets isVideoLoaded when it ends.
 */
#include "game/shell/start/load_intro.h"

#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace vb {

namespace {
constexpr float kTextDelay = 5.75f;
constexpr float kLoadDelay = 0.5f;
constexpr float kPoll = 0.1f;
constexpr float kDarken = 1;
constexpr float kStep = 0.2f;
const char* const kStates[] = {"Loading.", "Loading..", "Loading...", "Loading"};
}  // namespace

VB_REFLECT(LoadIntro) {
  r.field("scene", &LoadIntro::scene)
      .field("LoadingText", &LoadIntro::LoadingText)
      .method("LoadNewScene", &LoadIntro::LoadNewScene)
      .method("LoadingAnimation", &LoadIntro::LoadingAnimation);
}

Routine LoadIntro::LoadNewScene() {
  co_await wait(kTextDelay);
  startRoutine(LoadingAnimation(), "LoadingAnimation");
  co_await wait(kLoadDelay);
  // The loop below only watches: the video's end stops the waiting, not the load itself.
  auto operation = SceneManager::of(world()).loadSceneAsync(scene);
  while (operation && !operation->isDone && !isVideoLoaded) co_await wait(kPoll);
}

Routine LoadIntro::LoadingAnimation() {
  if (UIText* text = LoadingText.get()) {
    Tween::colorTo(*text, Color{0, 0, 0, 1}, kDarken);
    text->text = "Loading";
  }
  // The plain word is already showing, so the cycle opens with one dot; index 3 brings the plain
  // word back before wrapping to 0.
  for (int i = 0;; i = (i + 1) % 4) {
    co_await wait(kStep);
    if (UIText* text = LoadingText.get()) text->text = kStates[i];
  }
}

}  // namespace vb
