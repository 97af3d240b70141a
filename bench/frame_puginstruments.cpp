// CPU cost of one frame of the pug band (slot 14): input, trigger zones,
// updates, routines, tweens, the pug's skeleton, particles and building the
// draw lists, over 600 frames of random play at 1280 x 720; median in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/minigame_frames.h"
#include "bench/support/results.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "game/register.h"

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
  vb::setAssetRoot(vb::findAssetRoot(VELBROOKE_BIN_DIR));
  vb::registerEngineComponents();
  vb::registerGameComponents();
  vb::Log::setSink([](vb::LogLevel level, std::string_view text) {
    if (level == vb::LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  });
  return vb::bench::runAndReport(argc, argv, [](const vb::bench::CollectingReporter&) {
    std::vector<double> sorted = vb::bench::frameMicros;
    if (sorted.empty()) return;
    std::sort(sorted.begin(), sorted.end());
    vb::bench::printResult("frame_us_puginstruments", sorted[sorted.size() / 2], "us");
  });
}
