// The vacuum's frames come after two minutes of spawning (the catalogue row's
// warm-up) and also count the dust creatures in the room, so the figure says
// how many there were to move, worry and test for contacts.
#include <cstdio>

#include "bench/frames/scenario.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/vacuum/enemy_spawn.h"

namespace vb::bench {
namespace {

double creatureFrames = 0;
std::size_t warmedUp = 0;

std::size_t creatures(World& world) {
  auto* spawn = world.findFirstOfType<EnemySpawn>();
  return spawn && spawn->spawnArea ? spawn->spawnArea->object().childCount() : 0;
}

const bool registered = addFrameScenario(
    "vacuum", {.prepare =
                   [](World& world) {
                     creatureFrames = 0;
                     warmedUp = creatures(world);
                   },
               .afterFrame = [](World& world) { creatureFrames += static_cast<double>(creatures(world)); },
               .report =
                   [](int frames) {
                     std::printf(
                         "dust creatures in the room after the warm-up: %zu; mean over the measured frames (a Back "
                         "press clears the room): %.1f\n",
                         warmedUp, creatureFrames / frames);
                   }});

}  // namespace
}  // namespace vb::bench
