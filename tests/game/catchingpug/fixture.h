#pragma once
// The catching pug in the shared minigame world, entered the way the hub enters
// it, and toys thrown by hand at chosen places.
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/body2d.h"
#include "engine/render/text_renderer.h"
#include "game/helpers/senoidal_animation.h"
#include "game/input/on_off_button.h"
#include "game/input/touch_handler.h"
#include "game/minigames/catchingpug/game_controller_catching_pug.h"
#include "game/minigames/catchingpug/pug_item.h"
#include "game/minigames/catchingpug/spawn_objects.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class PugTest : public MinigameWorld {
 protected:
  PugTest() { game = loadMinigameAs<GameControllerCatchingPug>("templates/minigames/catchingpug.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the catching-pug template did not load";
    enter();
    frames(1);
  }

  // No toy comes by itself: every roll misses and the third miss is never reached.
  void noSpawning() {
    game->minValueToSpawn = 0;
    game->timeElapsed = -1000;
  }
  // Toys thrown from now on hang where they are born (no gravity, no start speed).
  void freezeToys() {
    for (const auto& model : game->items) {
      model->rangeInX = {0, 0};
      model->rangeInY = {0, 0};
      model->object().getComponent<Body2D>()->gravityScale = 0;
    }
  }
  // A toy of the first template thrown from `at` with a fixed start velocity (world units per second).
  PugItem* throwToy(Vec2 at, Vec2 velocity = {0, 0}) {
    PugItem* model = game->items.front().get();
    model->rangeInX = {velocity.x, velocity.x};
    model->rangeInY = {velocity.y, velocity.y};
    Object* copy = SpawnObjects::Spawn(&model->object(), Vec3{at.x, at.y, 0}, game->itemsParent.get());
    auto* toy = copy->getComponent<PugItem>();
    toy->onSpawn();
    return toy;
  }
  // Toys alive under the holder (not waiting to be destroyed).
  int toys() const {
    int n = 0;
    for (const auto& child : game->itemsParent->children()) n += child->destroyRequested() ? 0 : 1;
    return n;
  }
  int heartsLost() const {
    int n = 0;
    for (const auto& heart : game->lives) n += heart->isIn ? 1 : 0;
    return n;
  }
  Vec2 pugAt() const { return game->pug->transform().position().xy(); }
  // Just above the pug's catch zone.
  Vec2 overThePug() const { return pugAt() + Vec2{0, 4.3f}; }
  std::string pugAnimation() const { return game->pug->currentAnimation(0); }
  float hintScale() const { return game->handTutorial->transform().localScale().x; }
  std::string score() const { return game->text->text; }
  // Runs frames until the predicate holds or `limit` seconds pass; true when it held.
  template <class F>
  bool until(F done, float limit) {
    for (int i = 0; i < static_cast<int>(limit / kFrame) && !done(); ++i) frames(1);
    return done();
  }

  GameControllerCatchingPug* game = nullptr;
};

}  // namespace vb::test
