// CPU cost of one frame of the eater ball (slot 18): input, physics, updates,
// routines, tweens, the jelly's skeleton, particles and building the draw
// lists, over 600 frames of random play at 1280 x 720; median in microseconds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/minigame_frames.h"

namespace vb::bench {
namespace {

std::vector<double> frameMicros;

void BM_FrameEaterball(benchmark::State& state) {
  for (auto _ : state) {
    MinigameFrames run;
    run.slot = 18;
    run.warmupFrames = 30;  // the first food pops up
    std::string error;
    frameMicros = measureMinigameFrames(run, error);
    if (frameMicros.empty()) state.SkipWithError(error.c_str());
  }
}

BENCHMARK(BM_FrameEaterball)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vb::bench

int main(int argc, char** argv) {
  return vb::bench::minigameFrameMain(argc, argv, "frame_us_eaterball", vb::bench::frameMicros);
}
