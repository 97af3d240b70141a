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
int stackedAtStart = 0;

int stacked(World& world) {
  auto* game = world.findFirstOfType<GameControllerBlocks>();
  int n = 0;
  if (game)
    for (const auto& b : game->blocks)
      if (b && b->blockBelow()) ++n;
  return n;
}

void stackAll(World& world) {
  auto* game = world.findFirstOfType<GameControllerBlocks>();
  if (!game) return;
  const float towers[] = {-3, 3};
  const float floorY = game->blocks.empty() || !game->blocks[0] ? 0 : game->blocks[0]->startPosition.y;
  // Every block to its place first, so that no block stands in another's way, then the snaps.
  for (std::size_t i = 0; i < game->blocks.size(); ++i) {
    Block* b = game->blocks[i].get();
    if (!b || !b->rigidbody) continue;
    float x = towers[(i / 5) % 2];
    b->rigidbody->setPosition({x, floorY + 1.2f * static_cast<float>(i % 5) + 0.005f * static_cast<float>(i % 5)});
    b->rigidbody->setRotation(0);
    b->rigidbody->stop();
  }
  for (std::size_t i = 0; i < game->blocks.size(); ++i)
    if (i % 5 != 0 && game->blocks[i] && game->blocks[i - 1]) game->blocks[i]->joinDown(&game->blocks[i - 1]->object());
}

const bool registered = addFrameScenario(
    "stackingblocks", {.prepare =
                           [](World& world) {
                             stackedFrames = 0;
                             stackAll(world);
                             stackedAtStart = stacked(world);
                           },
                       .afterFrame = [](World& world) { stackedFrames += stacked(world); },
                       .report =
                           [](int frames) {
                             std::printf(
                                 "blocks standing on a block: %d at the start, %.1f on average over the "
                                 "measured frames\n",
                                 stackedAtStart, stackedFrames / frames);
                           }});

}  // namespace
}  // namespace vb::bench
