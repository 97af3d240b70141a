// The fairy flight's frames are measured with the fairy launched again each
// time she is back at rest (besides the random play), so the figure covers
// flights, zooms and landings; it says how many flights there were.
#include <cstdio>

#include "bench/frames/scenario.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "game/minigames/fairyflight/game_controller_fairy_tail.h"

namespace vb::bench {
namespace {

int launches = 0;

const bool registered = addFrameScenario(
    "fairyflight", {.prepare = [](World&) { launches = 0; },
                    .afterFrame =
                        [](World& world) {
                          auto* game = world.findFirstOfType<GameControllerFairyTail>();
                          if (!game || !game->fairyRigidbody) return;
                          if (game->fairyRigidbody->bodyType != BodyType::Static) return;
                          game->doFairyMagic(GameControllerFairyTail::MAXFORCE);
                          ++launches;
                        },
                    .report = [](int) { std::printf("launches during the measured frames: %d\n", launches); }});

}  // namespace
}  // namespace vb::bench
