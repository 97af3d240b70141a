/*
 * Shows the pull hint until the jelly has been grabbed once. Init starts the jellyTuto loop only
 * while the stored key reads 0; JellyDeform calls stopJellyTuto on each grab, which ends the loop,
 * hides the hand and stores 1.
 */
#include "game/minigames/jellystretch/game_controller_jelly_deform.h"

#include "engine/platform/settings_store.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"

namespace vb {

VB_REFLECT(GameControllerJellyDeform) {
  r.field("handTuto", &GameControllerJellyDeform::handTuto)
      .method("stopJellyTuto", &GameControllerJellyDeform::stopJellyTuto)
      .method("jellyTuto", &GameControllerJellyDeform::jellyTuto);
}

namespace {
constexpr Vec3 kHandPull{1.04f, 2.98f, 0};  // where the hand pulls to, jelly space
constexpr float kHandPullTime = 1.5f;       // seconds
constexpr float kHandFirstWait = 1;         // seconds before the hand shows
}  // namespace

void GameControllerJellyDeform::onCreate() { require(handTuto, "handTuto"); }

void GameControllerJellyDeform::Init() {
  showMinigame();
  hideHand();
  stopRoutine("jellyTuto");
  if (SettingsStore::global().getInt(kTutoKey, 0) == 0) startRoutine(jellyTuto(), "jellyTuto");
}

void GameControllerJellyDeform::Exit() {
  hideHand();
  hideMinigame();
}

void GameControllerJellyDeform::stopJellyTuto() {
  stopRoutine("jellyTuto");
  hideHand();
  SettingsStore& settings = SettingsStore::global();
  // Each grab comes through here, so the setting is written only when it would change.
  if (settings.getInt(kTutoKey, 0) != 1) settings.setInt(kTutoKey, 1);
}

void GameControllerJellyDeform::hideHand() {
  if (Object* hand = handTuto.get()) {
    // The pull goes first, or it would carry the hand away from the origin again.
    Tween::killTweensOf(hand->transform());
    hand->transform().setLocalPosition({0, 0, 0});
    hand->setActive(false);
  }
}

Routine GameControllerJellyDeform::jellyTuto() {
  co_await wait(kHandFirstWait);
  Object* hand = handTuto.get();
  if (!hand) co_return;
  hand->setActive(true);
  for (;;) {
    if (Object* h = handTuto.get()) {
      Transform& t = h->transform();
      // The pull and the wait below both last 1.5 s, and the jump back on completion lets the next
      // pull start from the origin.
      Tween::localMoveTo(t, kHandPull, kHandPullTime).onComplete([&t] { t.setLocalPosition({0, 0, 0}); });
    }
    co_await wait(kHandPullTime);
  }
}

}  // namespace vb
