// CPU cost of one frame of the balloons (slot 12): input, physics (falling
// items, the bucket), updates, routines, tweens, item skeletons, particles and
// building the draw lists, over 600 frames of random play at 1280 x 720 after
// 8 s of play fill the sky; median in microseconds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/minigame_frames.h"
#include "game/minigames/balloons/game_controller_balloons.h"

namespace vb::bench {
namespace {

std::vector<double> frameMicros;
double balloonsOnScreen = 0;  // mean over the measured frames

void BM_FrameBalloons(benchmark::State& state) {
  for (auto _ : state) {
    MinigameFrames run;
    run.slot = 12;
    run.warmupFrames = 480;
    run.seed = 11;
    run.resetStatics = [] { GameControllerBalloons::resetStatics(); };
    double balloonFrames = 0;
    run.afterFrame = [&](World& world) {
      auto* game = world.findFirstOfType<GameControllerBalloons>();
      if (game && game->parentDestructible)
        balloonFrames += static_cast<double>(game->parentDestructible->childCount());
    };
    std::string error;
    frameMicros = measureMinigameFrames(run, error);
    if (frameMicros.empty()) state.SkipWithError(error.c_str());
    balloonsOnScreen = balloonFrames / static_cast<double>(run.frames);
  }
}

BENCHMARK(BM_FrameBalloons)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vb::bench

int main(int argc, char** argv) {
  return vb::bench::minigameFrameMain(argc, argv, "frame_us_balloons", vb::bench::frameMicros, [] {
    std::printf("balloons on screen, mean over the measured frames: %.1f\n", vb::bench::balloonsOnScreen);
  });
}
