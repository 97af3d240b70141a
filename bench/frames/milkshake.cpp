// The milkshake's frames with every drop awake: the glass is rocked from side to
// side (20 degrees each way, one rock every 2 s) so that the 250 drops slosh
// without spilling much; the drops left in the glass are counted. No random
// gestures: the minigame takes no touches, and each Back press would refill the
// glass, measuring fills instead of the full glass.
#include <cmath>
#include <cstdio>

#include "bench/frames/scenario.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/minigames/milkshake/game_controller_milk_shake.h"

namespace vb::bench {
namespace {

double dropFrames = 0;
int fewest = 1 << 30;
int frame = 0;

void rock(World& world) {
  Input* input = Input::of(world);
  if (!input) return;
  const double angle = 20 * 3.14159265358979 / 180 * std::sin(3.14159265358979 * frame++ / 60.0);
  input->injectTilt({static_cast<float>(std::sin(angle)), static_cast<float>(-std::cos(angle)), 0});
}

const bool registered = addFrameScenario(
    "milkshake", {.prepare =
                      [](World& world) {
                        dropFrames = 0;
                        fewest = 1 << 30;
                        frame = 0;
                        rock(world);
                      },
                  .afterFrame =
                      [](World& world) {
                        rock(world);
                        auto* game = world.findFirstOfType<GameControllerMilkShake>();
                        if (!game || !game->liquidCloneParent) return;
                        int drops = static_cast<int>(game->liquidCloneParent->childCount());
                        dropFrames += drops;
                        fewest = std::min(fewest, drops);
                      },
                  .report =
                      [](int frames) {
                        std::printf("drops in the glass: mean %.1f, fewest %d over the measured frames\n",
                                    dropFrames / frames, fewest);
                      },
                  .gestures = 0});

}  // namespace
}  // namespace vb::bench
