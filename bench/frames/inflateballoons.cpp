// The inflating balloons' frames are measured while the pump is pressed ten
// times a second (besides the random play), so balloons keep being let go
// and fly, escape and burst on screen; the figure says how many were about.
#include <cstdio>

#include "bench/frames/scenario.h"
#include "engine/core/world.h"
#include "game/minigames/inflateballoons/game_controller_inflate_ballons.h"

namespace vb::bench {
namespace {

int frameCount = 0;
double releasedFrames = 0;

const bool registered = addFrameScenario(
    "inflateballoons", {.prepare =
                            [](World&) {
                              frameCount = 0;
                              releasedFrames = 0;
                            },
                        .afterFrame =
                            [](World& world) {
                              auto* game = world.findFirstOfType<GameControllerInflateBallons>();
                              if (!game) return;
                              if (++frameCount % 6 == 0) game->touchMachineTop();
                              if (game->ballonParent)
                                releasedFrames += static_cast<double>(game->ballonParent->childCount());
                            },
                        .report =
                            [](int frames) {
                              std::printf("released balloons on screen, mean over the measured frames: %.1f\n",
                                          releasedFrames / frames);
                            }});

}  // namespace
}  // namespace vb::bench
