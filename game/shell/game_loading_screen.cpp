/*
 * Covers the screen during a switch and runs the work that must happen out of sight. Each public
 * request checks and sets onTransition, then starts a routine that goes through cover, its own
 * middle step, a pause and uncover. The routine clears the flag in its last step, so one that is
 * stopped early would leave later requests ignored. The object outlives scene loads, which lets a
 * routine continue in the new scene. canShowNative follows the cover and is read by the native ad
 * code through a callback.
 */
#include "game/shell/game_loading_screen.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect_impl.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/ads/native_ad_initializer.h"
#include "game/shell/random_dance.h"

namespace vb {

Handle<GameLoadingScreen> GameLoadingScreen::myGameLoadingScreen;
bool GameLoadingScreen::canShowNative = false;
Slot<> GameLoadingScreen::nativeAdStep;
Slot<> GameLoadingScreen::bannerStep;

namespace {
constexpr float kNativePanelScale = 1.139513f;
constexpr int kMainSceneIndex = 1;
}  // namespace

VB_REFLECT(GameLoadingScreen) {
  r.field("LoadingScreen", &GameLoadingScreen::LoadingScreen)
      .field("progressBar", &GameLoadingScreen::progressBar)
      .field("DancingElf", &GameLoadingScreen::DancingElf)
      .field("Fade", &GameLoadingScreen::Fade)
      .field("On", &GameLoadingScreen::On)
      .field("Off", &GameLoadingScreen::Off)
      .field("pauseTime", &GameLoadingScreen::pauseTime)
      .field("endTime", &GameLoadingScreen::endTime)
      .field("startTime", &GameLoadingScreen::startTime)
      .field("nativeAdPanel", &GameLoadingScreen::nativeAdPanel)
      .field("backgroundColors", &GameLoadingScreen::backgroundColors)
      .field("barProgressBounceTime", &GameLoadingScreen::barProgressBounceTime)
      .method("doSimpleTransition", &GameLoadingScreen::doSimpleTransition)
      .method("doTransitionToMg", &GameLoadingScreen::doTransitionToMg)
      .method("doTransitionToMain", &GameLoadingScreen::doTransitionToMain)
      .method("RandomDance", &GameLoadingScreen::RandomDance)
      .method("simpleTransition", &GameLoadingScreen::simpleTransition)
      .method("GlobalTransition", &GameLoadingScreen::GlobalTransition)
      .method("LoadingToMain", &GameLoadingScreen::LoadingToMain);
}

void GameLoadingScreen::onCreate() {
  onTransition = false;
  buildBackground();
  // A screen with a parent is not kept by this call; its lifetime then follows the parent.
  if (!object().parent()) world().keepAcrossLoads(object());
  // A scene that brings its own copy meets the kept one here. The newcomer destroys itself and
  // returns before it can replace the static handle, so a transition running on the first screen
  // goes on.
  if (myGameLoadingScreen && myGameLoadingScreen.get() != this) {
    object().destroy();
    return;
  }
  myGameLoadingScreen = this;
  Model::NativeAdInitializer::loadingScreenAllows = [] { return canShowNative; };
  if (UIImage* fade = Fade.get()) fade->color = Off;
}

// Builds a texture one pixel wide with one row per colour and lets bilinear filtering blend
// between them. Two colours, bottom then top, become rows top then bottom.
void GameLoadingScreen::buildBackground() {
  Object* holder = object().child(0) ? object().child(0)->child(0) : nullptr;
  UIImage* image = holder ? holder->getComponent<UIImage>() : nullptr;
  backgroundImage = image;
  if (!image) {
    Log::warning("GameLoadingScreen '" + object().name() + "': no background image at child 0 of child 0");
    return;
  }
  // With no colours the image keeps the sprite it already has.
  if (backgroundColors.empty()) return;
  // Texture rows run top first; the colours run bottom first.
  std::vector<Color> rows(backgroundColors.rbegin(), backgroundColors.rend());
  auto texture = Texture::fromColors(1, static_cast<int>(rows.size()), rows, TextureFilter::Bilinear);
  image->sprite = Sprite::fromTexture(texture, {}, {0.5f, 0.5f}, 100, "loading-gradient");
}

void GameLoadingScreen::doSimpleTransition() {
  if (onTransition) return;
  // Set before the routine starts, so a second request in the same frame is already refused.
  onTransition = true;
  startRoutine(simpleTransition(), "simpleTransition");
}

void GameLoadingScreen::doTransitionToMg(const std::string& scene) {
  if (onTransition) return;
  onTransition = true;
  startRoutine(GlobalTransition(scene), "GlobalTransition");
}

void GameLoadingScreen::doTransitionToMain() {
  if (onTransition) return;
  onTransition = true;
  startRoutine(LoadingToMain(), "LoadingToMain");
}

void GameLoadingScreen::setOnCompleteFade(std::function<void()> callback) { onCompleteFade = std::move(callback); }

// Overlay, bar and dance start together, and the wait lasts as long as the overlay's tween, so
// callers resume when the overlay has had its full time to reach On.
Routine GameLoadingScreen::cover() {
  if (Object* screen = LoadingScreen.get()) screen->setActive(true);
  if (UIImage* fade = Fade.get()) Tween::colorTo(*fade, On, startTime);
  BarProgressAnim(true);
  RandomDance();
  co_await wait(startTime);
}

Routine GameLoadingScreen::uncover() {
  BarProgressAnim(false);
  if (UIImage* fade = Fade.get()) Tween::colorTo(*fade, Off, endTime);
  co_await wait(endTime);
  // Hidden after the wait, since switching the panel off sooner would cut the fade short.
  if (Object* screen = LoadingScreen.get()) screen->setActive(false);
}

// With the default times this takes 0.5 + 1 + 0.5 = 2 seconds, and onCompleteFade is called at
// about 0.5. The callback is kept afterwards, so it runs again in later simple transitions until
// replaced.
Routine GameLoadingScreen::simpleTransition() {
  co_await cover();
  if (onCompleteFade) onCompleteFade();
  co_await wait(pauseTime);
  co_await uncover();
  // onTransition is still true here, so a transition requested from this step is ignored.
  nativeAdStep();
  onTransition = false;
}

// The scene name is taken by value because the routine outlives the call that started it; a
// reference could dangle after the first wait.
Routine GameLoadingScreen::GlobalTransition(std::string scene) {
  co_await cover();
  SceneManager::of(world()).loadScene(scene);
  co_await wait(pauseTime);
  bannerStep();
  co_await uncover();
  onTransition = false;
}

Routine GameLoadingScreen::LoadingToMain() {
  co_await cover();
  // Progress is polled every half second, so a load that finishes after 0.6 seconds is noticed at
  // about 1.0. If no load object comes back, the polling is skipped.
  auto load = SceneManager::of(world()).loadSceneAsync(kMainSceneIndex);
  while (load && !load->isDone) co_await wait(0.5f);
  // The platform's main-thread queue is a system, not a scene object: nothing to prune. Of the shared
  // touch dispatchers the live one stays: the new scene's touchables have subscribed to it already.
  for (TouchHandlerExtended* shared : world().findAllOfType<TouchHandlerExtended>(true))
    if (shared != TouchHandlerExtended::instance.get()) shared->object().destroy();
  co_await wait(pauseTime);
  co_await uncover();
  onTransition = false;
}

void GameLoadingScreen::BarProgressAnim(bool on) {
  // True from the start of cover to the start of uncover, so no native ad is allowed while the
  // overlay fades away.
  canShowNative = on;
  Object* bar = progressBar.get();
  Object* panel = nativeAdPanel.get();
  if (on) {
    // Reset to zero first, so the growth starts from nothing whatever scale an earlier tween left
    // behind.
    if (bar) bar->transform().setLocalScale(Vec3{0, 0, 0});
    if (panel) panel->transform().setLocalScale(Vec3{0, 0, 0});
    if (bar) Tween::scaleTo(bar->transform(), Vec3{1, 1, 1}, barProgressBounceTime);
    if (panel) Tween::scaleTo(panel->transform(), kNativePanelScale, barProgressBounceTime);
  } else {
    if (bar) Tween::scaleTo(bar->transform(), Vec3{0, 0, 0}, barProgressBounceTime);
    if (panel) Tween::scaleTo(panel->transform(), Vec3{0, 0, 0}, barProgressBounceTime);
  }
}

void GameLoadingScreen::RandomDance() {
  std::string dance = pickRandomDance(world().random());
  if (SkeletonAnimation* elf = DancingElf.get()) elf->setAnimation(0, dance, true);
}

}  // namespace vb
