#pragma once
// The milkshake in the shared minigame world, entered the way the hub enters
// it; the test world's device starts face up, as a phone lying on a table.
#include "engine/audio/audio_source.h"
#include "engine/physics/physics2d.h"
#include "game/minigames/milkshake/game_controller_milk_shake.h"
#include "game/minigames/milkshake/milk_shake_limits.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class MilkTest : public MinigameWorld {
 protected:
  MilkTest() { game = loadMinigameAs<GameControllerMilkShake>("templates/minigames/milkshake.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the milkshake template did not load";
    enter();
  }

  // Drops in the glass (and on their way out), not counting those already destroyed.
  int drops() const {
    int n = 0;
    for (const auto& d : game->liquidCloneParent->children()) n += d->destroyRequested() ? 0 : 1;
    return n;
  }
  // Until the glass is full again.
  void untilFilled() {
    for (int i = 0; i < 400 && game->isFilling; ++i) frames(1);
    ASSERT_FALSE(game->isFilling);
  }
  int spilled() const { return game->limits->itemsDeleted; }
  float hintScale() const { return game->handShake->transform().localScale().x; }

  GameControllerMilkShake* game = nullptr;
};

}  // namespace vb::test
