// The balloons' frames also count the balloons on screen, so the figure says
// how full the sky was.
#include <cstdio>

#include "bench/frames/scenario.h"
#include "engine/core/world.h"
#include "game/minigames/balloons/game_controller_balloons.h"

namespace vb::bench {
namespace {

double balloonFrames = 0;

const bool registered = addFrameScenario(
    "balloons", {.prepare = [](World&) { balloonFrames = 0; },
                 .afterFrame =
                     [](World& world) {
                       auto* game = world.findFirstOfType<GameControllerBalloons>();
                       if (game && game->parentDestructible)
                         balloonFrames += static_cast<double>(game->parentDestructible->childCount());
                     },
                 .report =
                     [](int frames) {
                       std::printf("balloons on screen, mean over the measured frames: %.1f\n", balloonFrames / frames);
                     }});

}  // namespace
}  // namespace vb::bench
