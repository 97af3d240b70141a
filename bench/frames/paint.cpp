// The paint frames are measured on a full page: 200 strokes of 100 points each
// are painted before the first measured frame, and strokes the random player
// erases (eraser, page buttons, Back) are painted again between frames.
#include <cmath>
#include <cstdio>

#include "bench/frames/scenario.h"
#include "engine/core/world.h"
#include "engine/input/touch.h"
#include "game/input/touch_handler.h"
#include "game/minigames/paint/game_controller_paint.h"

namespace vb::bench {
namespace {

constexpr int kStrokes = 200;
constexpr int kPoints = 100;
constexpr int kFinger = 20;  // a finger the random player does not use
double strokeFrames = 0;

int strokesOn(const GameControllerPaint& game) {
  int n = 0;
  for (const auto& child : game.object().children()) n += child->compareTag("PaintLine") && !child->destroyRequested();
  return n;
}

// Wavy strokes across the page, each starting on it, one row after the other.
void fillPage(World& world) {
  auto* game = world.findFirstOfType<GameControllerPaint>();
  TouchHandler* handler = game ? game->touchHandler() : nullptr;
  if (!handler || !game->object().activeInHierarchy()) return;
  for (int s = strokesOn(*game); s < kStrokes; ++s) {
    const float y = -3.6f + 7.6f * static_cast<float>(s % 40) / 40.0f;
    auto at = [&](int k) {
      const float t = static_cast<float>(k) / (kPoints - 1);
      return Vec2{-5.4f + 9.6f * t, y + 0.6f * std::sin(t * 12.0f + static_cast<float>(s))};
    };
    handler->dispatch(kFinger, at(0), TouchPhase::Began);
    for (int k = 0; k < kPoints; ++k) handler->dispatch(kFinger, at(k), TouchPhase::Moved);
    handler->dispatch(kFinger, at(kPoints - 1), TouchPhase::Ended);
  }
}

const bool registered =
    addFrameScenario("paint", {.prepare =
                                   [](World& world) {
                                     strokeFrames = 0;
                                     fillPage(world);
                                   },
                               .afterFrame =
                                   [](World& world) {
                                     if (auto* game = world.findFirstOfType<GameControllerPaint>())
                                       strokeFrames += static_cast<double>(strokesOn(*game));
                                     fillPage(world);
                                   },
                               .report =
                                   [](int frames) {
                                     std::printf("strokes on the page, mean over the measured frames: %.1f of %d\n",
                                                 strokeFrames / frames, kStrokes);
                                   }});

}  // namespace
}  // namespace vb::bench
