// The frames of the minigames played by tilting, with the device swaying: the
// random player only taps, so the tilt goes round a circle of 0.9 g every 3 s
// (the wand leans and sparkles to both sides and moves up and down; the ball
// rolls and finds the hole now and then).
#include <cmath>

#include "bench/frames/scenario.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace vb::bench {
namespace {

int frame = 0;

void sway(World& world) {
  Input* input = Input::of(world);
  if (!input) return;
  const double turn = 2 * 3.14159265358979 * frame++ / 180.0;
  const float x = static_cast<float>(0.9 * std::cos(turn)), y = static_cast<float>(0.9 * std::sin(turn));
  input->injectTilt({x, y, -std::sqrt(std::max(0.0f, 1 - x * x - y * y))});
}

FrameScenario swaying() {
  return {.prepare =
              [](World& world) {
                frame = 0;
                sway(world);
              },
          .afterFrame = sway,
          .report = nullptr};
}

const bool wand = addFrameScenario("magicwand", swaying());
const bool ball = addFrameScenario("ballinhole", swaying());

}  // namespace
}  // namespace vb::bench
