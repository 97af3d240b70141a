// CPU cost of one frame of the pug band (slot 14): input, trigger zones,
// updates, routines, tweens, the pug's skeleton, particles and building the
// draw lists, over 600 frames of random play at 1280 x 720; median in microseconds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/minigame_frames.h"

namespace vb::bench {
namespace {

std::vector<double> frameMicros;

void BM_FramePugInstruments(benchmark::State& state) {
  for (auto _ : state) {
    MinigameFrames run;
    run.slot = 14;
    run.seed = 7;
    std::string error;
    frameMicros = measureMinigameFrames(run, error);
    if (frameMicros.empty()) state.SkipWithError(error.c_str());
  }
}

BENCHMARK(BM_FramePugInstruments)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vb::bench

int main(int argc, char** argv) {
  return vb::bench::minigameFrameMain(argc, argv, "frame_us_puginstruments", vb::bench::frameMicros);
}
