/*
 * Runs a one-shot background scene load in a routine while the per-frame update blinks a text. The
 * first enable sets the flag that the update checks, then starts the routine; later enables do
 * nothing.
 */
#include "game/shell/start/scene_loader.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/scene/scene_manager.h"

namespace vb {

namespace {
constexpr float kWaitSeconds = 1.5f;
}

VB_REFLECT(SceneLoader) {
  r.field("scene", &SceneLoader::scene)
      .field("loadingText", &SceneLoader::loadingText)
      .method("LoadNewScene", &SceneLoader::LoadNewScene);
}

float SceneLoader::blinkAlpha(double seconds) {
  // Folds time into a triangle wave: 0.5 s gives 0.5, and 3.5 s wraps to 1.5 and gives 0.5 again.
  double t = std::fmod(seconds, 2.0);
  return static_cast<float>(t <= 1 ? t : 2 - t);
}

void SceneLoader::onEnable() {
  if (!firstEnable_) return;
  firstEnable_ = false;
  loadScene = true;
  startRoutine(LoadNewScene(), "LoadNewScene");
}

Routine SceneLoader::LoadNewScene() {
  co_await wait(kWaitSeconds);
  auto operation = SceneManager::of(world()).loadSceneAsync(scene);
  // Without an operation the routine just ends; `loadScene` stays set, so the text keeps blinking.
  if (!operation) co_return;
  while (!operation->isDone) co_await nextFrame();
}

void SceneLoader::onUpdate() {
  if (!loadScene) return;
  if (SpriteRenderer* text = loadingText.get()) text->color.a = blinkAlpha(world().time().time);
}

}  // namespace vb
