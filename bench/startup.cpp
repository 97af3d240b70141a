// Cold start of the game (headless, one frame) against the smallest SDL program
// that opens the same software renderer and presents one frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/results.h"

namespace {

const std::string kBin = VELBROOKE_BIN_DIR;

void runCommand(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    int status = std::system(command.c_str());
    if (status != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      break;
    }
  }
}

void BM_GameFirstFrame(benchmark::State& state) {
  runCommand(state,
             "\"" + kBin + "/velbrooke\" --headless --frames 1 --data-dir \"" + kBin + "/bench-data\" >/dev/null 2>&1");
}
void BM_TinySdlFrame(benchmark::State& state) { runCommand(state, "\"" + kBin + "/bench/tiny_sdl_frame\""); }

BENCHMARK(BM_GameFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_TinySdlFrame)->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  return vb::bench::runAndReport(argc, argv, [](const vb::bench::CollectingReporter& r) {
    double game = r.medianNanos("BM_GameFirstFrame");
    double tiny = r.medianNanos("BM_TinySdlFrame");
    if (game > 0 && tiny > 0) vb::bench::printResult("startup_ratio", game / tiny, "ratio");
  });
}
