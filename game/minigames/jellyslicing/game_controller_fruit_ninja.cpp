/*
 * Keeps jellies coming and gives each finger a blade. onCreate copies the model blade once per
 * finger id; Init clears the old jellies, starts the spawn loop and resets the blades; Exit stops
 * the loop. Cutting runs between FingerKnife and Jelly without passing through here.
 */
#include "game/minigames/jellyslicing/game_controller_fruit_ninja.h"

#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "game/minigames/jellyslicing/finger_knife.h"
#include "game/minigames/jellyslicing/jelly.h"

namespace vb {

VB_REFLECT(GameControllerFruitNinja) {
  r.field("jelly", &GameControllerFruitNinja::jelly)
      .field("fingerKnifeBase", &GameControllerFruitNinja::fingerKnifeBase)
      .field("jellyParent", &GameControllerFruitNinja::jellyParent)
      .field("fingerParent", &GameControllerFruitNinja::fingerParent)
      .method("spawn", &GameControllerFruitNinja::spawn);
}

void GameControllerFruitNinja::onCreate() {
  require(jelly, "jelly");
  require(jellyParent, "jellyParent");
  FingerKnife* model = require(fingerKnifeBase, "fingerKnifeBase");
  Object* holder = require(fingerParent, "fingerParent");
  fingerKnifes.clear();
  if (!model || !holder) return;
  for (int i = 0; i < kBlades; ++i) {
    Object* copy = instantiate(model->object(), Vec3{0, 0, 0}, 0, holder);
    auto* blade = copy ? copy->getComponent<FingerKnife>() : nullptr;
    if (!blade) continue;
    // The loop index becomes the finger id the blade answers to; a copy without a FingerKnife is
    // skipped.
    blade->fingerFollow = i;
    copy->setName("FingerKnife" + std::to_string(i));
    // A blade ignores touches while its object is inactive, so the copy is shown even if the model
    // is hidden.
    copy->setActive(true);
    fingerKnifes.emplace_back(blade);
  }
}

void GameControllerFruitNinja::Init() {
  showMinigame();
  clearJellies();
  // Ends a loop left from an earlier Init, so that two loops don't toss jellies at once.
  stopRoutine("spawn");
  startRoutine(spawn(), "spawn");
  for (const auto& blade : fingerKnifes)
    if (FingerKnife* b = blade.get()) b->resetComponent();
}

void GameControllerFruitNinja::Exit() {
  stopRoutine("spawn");
  hideMinigame();
}

void GameControllerFruitNinja::clearJellies() {
  Object* holder = jellyParent.get();
  if (!holder) return;
  for (const auto& child : holder->children()) child->destroy();
}

Routine GameControllerFruitNinja::spawn() {
  co_await wait(world().random().range(0.5f, 1.5f));
  for (;;) {
    // Read anew on each round, because the model or holder may have gone during the wait; the loop
    // then ends.
    Jelly* model = jelly.get();
    Object* holder = jellyParent.get();
    if (!model || !holder) co_return;
    Object* copy = instantiate(model->object(), Vec3{0, 0, 0}, 0, holder);
    if (Jelly* tossed = copy ? copy->getComponent<Jelly>() : nullptr) {
      copy->setName("Jelly");
      tossed->spawn();
    }
    co_await wait(world().random().range(2.0f, 4.0f));
  }
}

}  // namespace vb
