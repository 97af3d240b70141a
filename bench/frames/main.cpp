// CPU cost of one frame of each minigame whose catalogue row names a benchmark:
// the main scene started in its slot, headless with the null renderer, input,
// physics, updates, routines, tweens, skeletons, particles and building the
// draw lists, over 600 frames of random play at 1280 x 720; median in
// microseconds, printed as "RESULT frame_us_<name> <value> us". Run one with
// --benchmark_filter=<name>.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench/frames/scenario.h"
#include "bench/support/minigame_frames.h"
#include "game/model/catalogue.h"

namespace vb::bench {

namespace {
std::map<std::string, FrameScenario>& scenarios() {
  static std::map<std::string, FrameScenario> all;
  return all;
}
}  // namespace

bool addFrameScenario(const std::string& benchName, FrameScenario scenario) {
  scenarios()[benchName] = std::move(scenario);
  return true;
}

const FrameScenario& frameScenario(const std::string& benchName) {
  static const FrameScenario none;
  auto it = scenarios().find(benchName);
  return it == scenarios().end() ? none : it->second;
}

}  // namespace vb::bench

int main(int argc, char** argv) {
  using namespace vb::bench;
  prepareMinigameFrames();
  std::map<std::string, std::vector<double>> results;
  std::vector<std::string> order;
  for (const vb::CatalogueRow& row : vb::Catalogue::global().rows()) {
    if (row.benchName.empty()) continue;
    order.push_back(row.benchName);
    benchmark::RegisterBenchmark(row.benchName.c_str(),
                                 [&results, row](benchmark::State& state) {
                                   const FrameScenario& scenario = frameScenario(row.benchName);
                                   for (auto _ : state) {
                                     MinigameFrames run;
                                     run.slot = row.index;
                                     run.warmupFrames = row.benchWarmupFrames;
                                     run.seed = row.benchSeed;
                                     run.prepare = scenario.prepare;
                                     run.afterFrame = scenario.afterFrame;
                                     if (scenario.gestures >= 0) run.gestures = scenario.gestures;
                                     std::string error;
                                     results[row.benchName] = measureMinigameFrames(run, error);
                                     if (results[row.benchName].empty()) state.SkipWithError(error.c_str());
                                   }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return runAndReport(argc, argv, [&](const CollectingReporter&) {
    for (const std::string& name : order) {
      auto it = results.find(name);
      if (it == results.end() || it->second.empty()) continue;
      std::vector<double> sorted = it->second;
      std::sort(sorted.begin(), sorted.end());
      printResult("frame_us_" + name, sorted[sorted.size() / 2], "us");
      if (const auto& report = frameScenario(name).report) report(static_cast<int>(sorted.size()));
    }
  });
}
