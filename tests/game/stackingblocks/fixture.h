#pragma once
// The stacking blocks in the shared minigame world, entered as the hub enters
// it. Touches go straight to its own dispatcher, with any finger id.
#include <string>

#include "engine/input/touch.h"
#include "engine/physics/body2d.h"
#include "engine/physics/fixed_joint.h"
#include "game/input/touch_handler.h"
#include "game/minigames/stackingblocks/block.h"
#include "game/minigames/stackingblocks/game_controller_blocks.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class BlocksTest : public MinigameWorld {
 protected:
  BlocksTest() { game = loadMinigameAs<GameControllerBlocks>("templates/minigames/stackingblocks.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the stacking-blocks template did not load";
    ASSERT_GE(game->blocks.size(), 3u);
    enter();
    seconds(0.5f);  // resting on the floor
  }

  void report(int finger, Vec2 at, TouchPhase phase) { game->touchHandler->dispatch(finger, at, phase); }
  Block& block(std::size_t i) const { return *game->blocks[i]; }
  Vec2 centre(const Block& b) const { return b.transform().position().xy() + Vec2{0, 0.6f}; }
  Vec2 base(const Block& b) const { return b.transform().position().xy(); }
  float topOf(const Block& b) const { return b.vertexA->transform().position().y; }
  Block* below(const Block& b) const { return b.blockBelow(); }

  // Takes a block by its middle with a finger and carries it, a frame per step, to a world point
  // (of its middle), holding it there for `hold` seconds.
  void carry(Block& b, Vec2 to, int finger = 0, float hold = 0.6f) {
    Vec2 at = centre(b);
    report(finger, at, TouchPhase::Began);
    frames(1);
    auto leg = [&](Vec2 end) {
      const int steps = 30;
      Vec2 from = at;
      for (int i = 1; i <= steps; ++i) {
        at = from + (end - from) * (static_cast<float>(i) / steps);
        report(finger, at, TouchPhase::Moved);
        frames(1);
      }
    };
    leg({at.x, to.y});  // up first, clear of the others
    leg(to);
    for (int i = 0; static_cast<float>(i) * kFrame < hold; ++i) {
      report(finger, at, TouchPhase::Stationary);
      frames(1);
    }
    carried = at;
  }
  void release(int finger = 0) {
    report(finger, carried, TouchPhase::Ended);
    frames(1);
  }
  // Puts `top` on `base` by hand and lets physics snap it.
  void stackOn(Block& top, Block& base) {
    carry(top, {base.transform().position().x, topOf(base) + 0.9f});
    release();
    seconds(1);
  }

  GameControllerBlocks* game = nullptr;
  Vec2 carried;
};

}  // namespace vb::test
