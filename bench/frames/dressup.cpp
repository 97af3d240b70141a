// The dress-up's frames are measured while the skin tone is stepped six times a
// second (a child mashing the arrow on the skin kind): each step puts on a skin
// and rebuilds the three replaced pictures, the dearest change there is. The
// number of steps taken is printed after the result.
#include <cstdio>

#include "bench/frames/scenario.h"
#include "engine/core/world.h"
#include "game/minigames/dressup/game_controller_puzzle.h"

namespace vb::bench {
namespace {

int frame = 0, steps = 0;

const bool registered = addFrameScenario(
    "dressup", {.prepare = [](World&) { frame = steps = 0; },
                .afterFrame =
                    [](World& world) {
                      if (++frame % 10 != 0) return;
                      auto* puzzle = world.findFirstOfType<GameControllerPuzzle>();
                      if (!puzzle || !puzzle->object().activeInHierarchy()) return;
                      if (puzzle->clotheTypeSelected != GameControllerPuzzle::CLOTHE_SKIN)
                        puzzle->changeClotheTypeButton(GameControllerPuzzle::CLOTHE_SKIN);
                      puzzle->next();
                      ++steps;
                    },
                .report = [](int) { std::printf("skin tones stepped while measuring: %d\n", steps); }});

}  // namespace
}  // namespace vb::bench
