// The bone toss's frames begin with three full rows hanging; random play then
// throws bones at them. The figure also says how many items hung on average.
#include <cstdio>

#include "bench/frames/scenario.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "game/minigames/bonetoss/game_controller_bubble.h"
#include "game/minigames/bonetoss/spawn_filas.h"

namespace vb::bench {
namespace {

double hangingFrames = 0;
int hangingAtStart = 0;

// Items still hanging in the rows (kinematic, not knocked loose).
int hanging(World& world) {
  auto* game = world.findFirstOfType<GameControllerBubble>();
  if (!game || !game->spawnFilas) return 0;
  int n = 0;
  for (const auto& row : game->spawnFilas->object().children())
    for (const auto& child : row->children())
      if (auto* body = child->getComponent<Body2D>(); body && body->bodyType == BodyType::Kinematic) ++n;
  return n;
}

const bool registered = addFrameScenario(
    "bonetoss", {.prepare =
                     [](World& world) {
                       hangingFrames = 0;
                       hangingAtStart = hanging(world);
                     },
                 .afterFrame = [](World& world) { hangingFrames += hanging(world); },
                 .report =
                     [](int frames) {
                       std::printf("items hanging: %d at the start, %.1f on average over the measured frames\n",
                                   hangingAtStart, hangingFrames / frames);
                     }});

}  // namespace
}  // namespace vb::bench
