// Cold start of the game (headless, one frame) against the smallest SDL program
// that opens the same software renderer and presents one frame, in rounds that
// run each program once, so a busy machine slows them alike; ratios of medians.
//   startup_ratio             the logo scene (build index 0)
//   startup_menu_ratio        the menu (--minigame 0) with the data folder of an earlier run
//   startup_menu_first_ratio  the menu on the very first start (an empty data folder)
//   startup_menu_rss_mb       peak memory of the menu's first start at screen scale 2 (a tablet)
// With VB_BENCH_BASELINE naming another build of the game, each round runs it too and
// the same figures are printed for it with a "baseline_" prefix (before and after in one run).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/results.h"

extern char** environ;

namespace {

const std::string kBin = VELBROOKE_BIN_DIR;
const std::string kGame = kBin + "/velbrooke";

struct Run {
  double seconds = -1;  // wall time; < 0 when the program failed
  double peakMb = 0;    // peak resident memory
};

// Runs a program with its output thrown away.
Run runProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  auto t1 = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  run.seconds = std::chrono::duration<double>(t1 - t0).count();
  run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return run;
}

std::vector<std::string> menuArgs(const std::string& dataDir, float screenScale = 1, const std::string& game = kGame) {
  std::vector<std::string> args = {game, "--headless", "--minigame", "0", "--frames", "1", "--data-dir", dataDir};
  if (screenScale != 1) {
    args.insert(args.end(), {"--screen-scale", std::to_string(screenScale), "--size", "2560x1440"});
  }
  return args;
}

void wipe(const std::string& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

struct Figures {
  double tiny = -1, logo = -1, menuWarm = -1, menuFirst = -1;
  double rssFirst = 0, rssWarm = 0;
};
Figures gFigures, gBaseline;

std::string baselineGame() {
  const char* b = std::getenv("VB_BENCH_BASELINE");
  return b && *b ? b : "";
}

void BM_StartupRounds(benchmark::State& state) {
  const std::string logoData = kBin + "/bench-data", warmData = kBin + "/bench-data-menu",
                    firstData = kBin + "/bench-data-first", tabletData = kBin + "/bench-data-tablet";
  for (auto _ : state) {
    wipe(warmData);
    if (runProgram(menuArgs(warmData)).seconds < 0) {
      state.SkipWithError("the game did not start");
      return;
    }
    const std::string base = baselineGame();
    const std::string baseWarmData = kBin + "/bench-data-menu-baseline";
    if (!base.empty()) {
      wipe(baseWarmData);
      if (runProgram(menuArgs(baseWarmData, 1, base)).seconds < 0) {
        state.SkipWithError("the baseline game did not start");
        return;
      }
    }
    std::vector<double> tiny, logo, warm, first, baseLogo, baseWarm, baseFirst;
    for (int round = 0; round < 15; ++round) {
      tiny.push_back(runProgram({kBin + "/bench/tiny_sdl_frame"}).seconds);
      logo.push_back(runProgram({kGame, "--headless", "--frames", "1", "--data-dir", logoData}).seconds);
      warm.push_back(runProgram(menuArgs(warmData)).seconds);
      wipe(firstData);
      first.push_back(runProgram(menuArgs(firstData)).seconds);
      if (base.empty()) continue;
      baseLogo.push_back(runProgram({base, "--headless", "--frames", "1", "--data-dir", logoData}).seconds);
      baseWarm.push_back(runProgram(menuArgs(baseWarmData, 1, base)).seconds);
      wipe(firstData);
      baseFirst.push_back(runProgram(menuArgs(firstData, 1, base)).seconds);
    }
    for (const auto* v : {&tiny, &logo, &warm, &first, &baseLogo, &baseWarm, &baseFirst})
      if (std::find_if(v->begin(), v->end(), [](double s) { return s < 0; }) != v->end()) {
        state.SkipWithError("a run failed");
        return;
      }
    gFigures.tiny = median(tiny);
    gFigures.logo = median(logo);
    gFigures.menuWarm = median(warm);
    gFigures.menuFirst = median(first);
    wipe(tabletData);
    gFigures.rssFirst = runProgram(menuArgs(tabletData, 2)).peakMb;
    gFigures.rssWarm = runProgram(menuArgs(tabletData, 2)).peakMb;
    if (!base.empty()) {
      gBaseline.tiny = gFigures.tiny;
      gBaseline.logo = median(baseLogo);
      gBaseline.menuWarm = median(baseWarm);
      gBaseline.menuFirst = median(baseFirst);
      wipe(tabletData);
      gBaseline.rssFirst = runProgram(menuArgs(tabletData, 2, base)).peakMb;
      gBaseline.rssWarm = runProgram(menuArgs(tabletData, 2, base)).peakMb;
      wipe(baseWarmData);
    }
    state.SetIterationTime(gFigures.menuWarm);
  }
  wipe(firstData);
  wipe(tabletData);
}
BENCHMARK(BM_StartupRounds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return vb::bench::runAndReport(argc, argv, [](const vb::bench::CollectingReporter&) {
    auto print = [](const Figures& f, const std::string& prefix) {
      if (f.tiny <= 0) return;
      vb::bench::printResult(prefix + "startup_ratio", f.logo / f.tiny, "ratio");
      vb::bench::printResult(prefix + "startup_menu_ratio", f.menuWarm / f.tiny, "ratio");
      vb::bench::printResult(prefix + "startup_menu_first_ratio", f.menuFirst / f.tiny, "ratio");
      if (prefix.empty()) vb::bench::printResult("startup_tiny_sdl_frame_ms", f.tiny * 1e3, "ms");
      vb::bench::printResult(prefix + "startup_menu_rss_mb", std::max(f.rssFirst, f.rssWarm), "MB");
      vb::bench::printResult(prefix + "startup_menu_rss_mb_warm", f.rssWarm, "MB");
    };
    print(gFigures, "");
    print(gBaseline, "baseline_");
  });
}
