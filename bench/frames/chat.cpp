// The chat's frames are measured with the screen kept full of effects: every
// quarter of a second (a fast child's taps) the hearts and the balloon are sent
// again while fewer than 40 hearts or 20 balloons are alive. The counts on
// screen are printed after the result.
#include <cstdio>

#include "bench/frames/scenario.h"
#include "engine/core/world.h"
#include "game/minigames/balloons/balloon.h"
#include "game/minigames/chat/game_controller_chat.h"
#include "game/minigames/chat/heart.h"

namespace vb::bench {
namespace {

double heartFrames = 0, balloonFrames = 0;
int frame = 0;

void topUp(World& world) {
  auto* chat = world.findFirstOfType<GameControllerChat>();
  if (!chat) return;
  if (Heart::quantity < 40) chat->sendMessage(GameControllerChat::kHeartsA);
  if (Balloon::quantity < 20) chat->sendMessage(GameControllerChat::kBalloons);
}

const bool registered =
    addFrameScenario("chat", {.prepare =
                                  [](World& world) {
                                    heartFrames = balloonFrames = 0;
                                    frame = 0;
                                    topUp(world);
                                  },
                              .afterFrame =
                                  [](World& world) {
                                    heartFrames += Heart::quantity;
                                    balloonFrames += Balloon::quantity;
                                    if (++frame % 15 == 0) topUp(world);
                                  },
                              .report =
                                  [](int frames) {
                                    std::printf("alive, mean over the measured frames: %.1f hearts, %.1f balloons\n",
                                                heartFrames / frames, balloonFrames / frames);
                                  }});

}  // namespace
}  // namespace vb::bench
