#pragma once
// The CPU cost of frames of one minigame: the main scene started in its slot,
// headless with the null renderer (draw lists built, no pixels filled), the
// random player touching, dragging and pressing Back. A Back press that leaves
// the slot is undone between measured frames, so every measured frame is the
// minigame's own.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/results.h"
#include "engine/app/command_line.h"
#include "engine/app/engine_setup.h"
#include "engine/app/monkey.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/register.h"
#include "game/shell/game.h"

namespace vb::bench {

struct MinigameFrames {
  int slot = 0;                            // catalogue index
  int warmupFrames = 60;                   // frames of play before measuring
  int frames = 600;                        // measured frames
  int gestures = 100;                      // random gestures over the measured frames
  unsigned seed = 5;                       // world and random-player seed
  std::function<void(World&)> prepare;     // runs after the warm-up, before the first measured frame
  std::function<void(World&)> afterFrame;  // runs after each measured frame, outside the measurement
};

// This thread's CPU time in microseconds.
inline double threadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Per-frame CPU costs in microseconds, in frame order; empty with `error` set when the run could not start.
inline std::vector<double> measureMinigameFrames(const MinigameFrames& run, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("vb-bench-slot" + std::to_string(run.slot));
  Options options;
  options.headless = true;
  options.nullRenderer = true;
  options.width = 1280;
  options.height = 720;
  options.dataDir = data.string();
  std::vector<double> costs;
  {
    World world;
    world.random().setSeed(run.seed);
    EngineSystems systems;
    if (!createEngineSystems(world, options, "bench", fs::path(assetRoot()).parent_path().string(), systems)) {
      error = "no headless screen";
      return costs;
    }
    resetGameStatics();
    Game::startMinigame = run.slot;
    SceneManager& scenes = SceneManager::of(world);
    scenes.loadBuildList();
    Game* hub = scenes.loadNow("main") ? world.findFirstOfType<Game>() : nullptr;
    for (int i = 0; hub && i < run.warmupFrames; ++i) world.runFrame(1 / 60.0f);
    if (!hub || Game::game != run.slot) {
      error = "the minigame is not current after the main scene loaded";
    } else {
      if (run.prepare) run.prepare(world);
      world.addSystem<Monkey>(*systems.input, run.gestures, run.seed, run.frames);
      costs.reserve(static_cast<std::size_t>(run.frames));
      for (int i = 0; i < run.frames; ++i) {
        double start = threadMicros();
        world.runFrame(1 / 60.0f);
        costs.push_back(threadMicros() - start);
        if (run.afterFrame) run.afterFrame(world);
        if (Game::game != run.slot) hub->selectGame(run.slot);
      }
    }
    world.notifyQuit();
    shutdownEngineSystems(world, systems);
  }
  resetGameStatics();
  std::error_code ec;
  fs::remove_all(data, ec);
  return costs;
}

// Before the first run: the assets, every component, error lines to stderr.
inline void prepareMinigameFrames() {
  setAssetRoot(findAssetRoot(VELBROOKE_BIN_DIR));
  registerEngineComponents();
  registerGameComponents();
  Log::setSink([](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  });
}

}  // namespace vb::bench
