#pragma once
// The hidden coin in the shared minigame world, entered the way the hub enters
// it. A turn: 1 s pause, 4.75 s of hiding, then the fists are out.
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/hiddencoin/game_controller_hidden_coin.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class HiddenTest : public MinigameWorld {
 protected:
  HiddenTest() { game = loadMinigameAs<GameControllerHiddenCoin>("templates/minigames/hiddencoin.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the hidden-coin template did not load";
    enter();
  }

  std::string animation() const { return game->princess->currentAnimation(0); }
  Vec2 handAt(int hand) const { return (hand == 1 ? game->leftHand : game->rightHand)->transform().position().xy(); }
  void tapHand(int hand) { tap(handAt(hand)); }
  SpriteRenderer& item() const { return *game->actualItem; }
  Vec2 itemAt() const { return item().transform().position().xy(); }
  float itemScale() const { return item().transform().localScale().x; }
  bool itemShown() const { return game->actualItem && item().object().activeSelf(); }
  // Until the fists are out (at most one turn).
  void untilFistsOut() {
    for (int i = 0; i < 600 && !game->waitForInput; ++i) frames(1);
    ASSERT_TRUE(game->waitForInput);
  }
  // Taps hand `hand` with the world's random source set so that the draw after the tap
  // decides `right`; returns the seed used.
  void tapDeciding(int hand, bool right) {
    for (unsigned seed = 1; seed < 200; ++seed) {
      world.random().setSeed(seed);
      if ((world.random().rangeInt(1, 100) < 25) == right) {
        world.random().setSeed(seed);
        tapHand(hand);
        return;
      }
    }
    FAIL() << "no seed decides that way";
  }

  GameControllerHiddenCoin* game = nullptr;
};

}  // namespace vb::test
