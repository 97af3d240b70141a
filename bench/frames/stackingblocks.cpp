// The blocks' frames start with all ten blocks stacked in two towers of five,
// which random play then drags, lifts and knocks over; the figure also says how
// many blocks stood on another block on average.
#include <cstdio>

#include "bench/frames/scenario.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "game/minigames/stackingblocks/block.h"
#include "game/minigames/stackingblocks/game_controller_blocks.h"

namespace vb::bench {
namespace {

double stackedFrames = 0;

void stackAll(World& world) {
  auto* game = world.findFirstOfType<GameControllerBlocks>();
  if (!game) return;
  const float towers[] = {-3, 3};
  std::size_t next = 0;
  for (float x : towers) {
    Block* below = nullptr;
    for (int k = 0; k < 5 && next < game->blocks.size(); ++k, ++next) {
      Block* b = game->blocks[next].get();
      if (!b || !b->rigidbody) continue;
      float y = below ? below->vertexA->transform().position().y + 0.005f : b->transform().position().y;
      b->rigidbody->setPosition({x, y});
      b->rigidbody->setRotation(0);
      b->rigidbody->stop();
      if (below) b->joinDown(&below->object());
      below = b;
    }
  }
}

const bool registered = addFrameScenario(
    "stackingblocks", {.prepare =
                           [](World& world) {
                             stackedFrames = 0;
                             stackAll(world);
                           },
                       .afterFrame =
                           [](World& world) {
                             auto* game = world.findFirstOfType<GameControllerBlocks>();
                             if (!game) return;
                             for (const auto& b : game->blocks)
                               if (b && b->blockBelow()) stackedFrames += 1;
                           },
                       .report =
                           [](int frames) {
                             std::printf("blocks standing on a block, mean over the measured frames: %.1f\n",
                                         stackedFrames / frames);
                           }});

}  // namespace
}  // namespace vb::bench
