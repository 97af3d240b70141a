/*
 * Carries a run from the command line to the exit status. runGame parses the options, finds the
 * data folder, registers component types, builds the world with its systems and loads the first
 * scene; then each pass of the loop pumps platform events, applies due script commands, runs one
 * world frame and takes due screenshots. The loop ends on quit or at the frame limit. Status 2
 * stands for an unusable command line or a file it names, 1 for missing data, a screen that does
 * not open, asset problems or errors under --strict.
 */
#include "engine/app/app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/app/command_line.h"
#include "engine/app/engine_setup.h"
#include "engine/app/monkey.h"
#include "engine/app/script.h"
#include "engine/app/script_player.h"
#include "engine/app/session_recorder.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_file_writer.h"
#include "engine/core/asset_checks.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"

namespace vb {
namespace {

// Also the first step of a window, the step of a recorded window, and the unit that turns seconds
// into frames.
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr double kHeadlessDefaultSeconds = 5.0;
constexpr float kLongestWindowFrame = 0.1f;  // seconds; longer pauses do not make the game jump

// SDL_GetBasePath hands over a buffer the caller must free, so the text is copied before SDL_free.
// When SDL gives none, the folder comes from argv[0], made absolute; the error_code overload
// reports a failure through ec instead of throwing.
std::string executableFolder(const char* argv0) {
  if (char* base = SDL_GetBasePath()) {
    std::string folder = base;
    SDL_free(base);
    return folder;
  }
  std::error_code ec;
  return std::filesystem::absolute(argv0, ec).parent_path().string();
}

// The first of the game's data folders that holds assets/, or "" when none does.
std::string findDataFolder(const std::string& exeFolder, const std::vector<std::string>& candidates) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const std::string& c : candidates) {
    fs::path folder = fs::path(c).is_absolute() ? fs::path(c) : fs::path(exeFolder) / c;
    // With ec, a folder that cannot be examined counts as one without assets/ and the search goes
    // on.
    if (fs::is_directory(folder / "assets", ec)) return fs::weakly_canonical(folder, ec).string();
  }
  return {};
}

// A negative result means no limit. --frames wins over --seconds, and a headless run with neither
// gets 5 s. Adding 0.5 rounds to the nearest frame: the float 1/60 is slightly above the true
// value, so 5 s divides to about 299.99998, which a plain cast would cut to 299 instead of 300.
long long framesToRun(const Options& o) {
  if (o.frames >= 0) return o.frames;
  double seconds = o.seconds >= 0 ? o.seconds : (o.headless ? kHeadlessDefaultSeconds : -1);
  if (seconds < 0) return -1;
  return static_cast<long long>(seconds / kHeadlessFrame + 0.5);
}

}  // namespace

int runGame(int argc, char** argv, const GameSetup& setup) {
  Options options;
  std::string error;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!parseCommandLine(args, options, error, setup.flags)) {
    std::fprintf(stderr, "velbrooke: %s\n%s", error.c_str(), usageText(setup.flags).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", usageText(setup.flags).c_str());
    return 0;
  }
  if (!options.logOut.empty() && !Log::setOutputFile(options.logOut)) {
    std::fprintf(stderr, "velbrooke: cannot write the log to '%s'\n", options.logOut.c_str());
    return 2;
  }
  // The script is read and parsed before any system exists, so a bad one ends the run without
  // opening a window.
  std::vector<ScriptCommand> script;
  if (!options.script.empty()) {
    std::string text, why;
    if (!readTextFile(options.script, text, kMaxScriptFileBytes, &why)) {
      std::fprintf(stderr, "velbrooke: cannot read the script '%s' (%s)\n", options.script.c_str(), why.c_str());
      return 2;
    }
    if (!parseScript(text, options.script, script, error)) {
      std::fprintf(stderr, "velbrooke: %s\n", error.c_str());
      return 2;
    }
  }

  const std::string exeFolder = executableFolder(argv[0]);
  std::string dataFolder, assets;
  if (!setup.dataFolders.empty()) {
    dataFolder = findDataFolder(exeFolder, setup.dataFolders);
    if (dataFolder.empty()) {
      Log::error("no game data (assets/ and config/) in any of the game's data folders");
      return 1;
    }
    assets = (std::filesystem::path(dataFolder) / "assets").string();
  } else {
    assets = findAssetRoot(exeFolder);
    if (assets.empty()) {
      Log::error("no assets folder found beside the executable or above it");
      return 1;
    }
    dataFolder = std::filesystem::path(assets).parent_path().string();
  }
  // Set before the checks, systems and scenes, which look up their files under this root.
  setAssetRoot(assets);
  Log::info("data: " + dataFolder);
  registerEngineComponents();
  if (setup.registerComponents) setup.registerComponents();

  // The checks need the registered types and the asset root but not the world below, so this path
  // returns before it is built.
  if (options.checkAssets) {
    addEngineAssetChecks();
    int problems = runAssetChecks();
    std::printf("%s\n", problems == 0 ? "assets: no problems"
                                      : ("assets: " + std::to_string(problems) + " problem(s)").c_str());
    return problems == 0 ? 0 : 1;
  }

  World world;
  // Seeding comes before systems, hooks and scenes, so whatever they draw from this source follows
  // --seed.
  world.random().setSeed(options.seed);
  EngineSystems systems;
  if (!createEngineSystems(world, options, setup.title, dataFolder, systems)) return 1;
  Monkey* monkey = nullptr;
  if (options.monkey >= 0) {
    monkey = world.addSystem<Monkey>(*systems.input, options.monkey, options.seed, framesToRun(options));
    monkey->setBackPresses(!options.monkeyNoBack);
  }
  if (setup.beforeFirstScene) setup.beforeFirstScene(world, options);

  SceneManager& scenes = SceneManager::of(world);
  scenes.loadBuildList();
  std::string asked = setup.firstScene ? setup.firstScene() : std::string();
  std::string first = !options.scene.empty()        ? options.scene
                      : !asked.empty()              ? asked
                      : !scenes.buildList().empty() ? scenes.buildList().front()
                                                    : std::string();
  // A --scene that names no scene file (nothing, or a folder) is a bad command line.
  int firstIndex = scenes.buildIndexOf(first);
  std::string firstPath = firstIndex >= 0 ? scenes.buildList()[firstIndex] : first;
  std::error_code ec;
  // Ends the run when --scene names no file; any other failed load carries on into the loop.
  if (!first.empty() && !scenes.loadNow(first) && !options.scene.empty() &&
      !std::filesystem::is_regular_file(assetPath(firstPath), ec)) {
    std::fprintf(stderr, "velbrooke: no scene '%s' in the build list or under assets/\n", options.scene.c_str());
    return 2;
  }

  // The callbacks hold references to systems, which is declared earlier and so outlives the
  // player.
  ScriptPlayer player(
      std::move(script), systems.input, [&](const std::string& path) { return saveScreenshot(systems, path); },
      [&](int w, int h) {
        if (systems.render) systems.render->resize(w, h);
      });
  SessionRecorder recorder;
  if (!options.record.empty()) {
    char header[256];
    std::snprintf(header, sizeof header,
                  "# A session recorded by --record: replay it with --headless --script FILE --seed %llu --size %dx%d\n"
                  "# (the recording ran on fixed 1/60 s frames).\n",
                  static_cast<unsigned long long>(options.seed), Screen::width(), Screen::height());
    if (!recorder.open(options.record, header)) {
      std::fprintf(stderr, "velbrooke: cannot write the recording '%s'\n", options.record.c_str());
      return 2;
    }
    if (systems.input) recorder.follow(world, *systems.input);
    // The callback refers to the local recorder; pumpPlatformEvents calls it from inside the loop,
    // while the recorder is alive.
    systems.onResize = [&recorder](int w, int h) { recorder.resized(w, h); };
  }
  WavFileWriter sound;
  if (!options.audioOut.empty()) {
    AudioSystem* audio = systems.audio;
    // Passing this test is also what lets the loop read systems.audio without a null check.
    if (!audio || audio->output() != AudioOutput::Loopback ||
        !sound.open(options.audioOut, audio->sampleRate(), AudioSystem::kChannels)) {
      std::fprintf(stderr, "velbrooke: cannot write the sound to '%s'\n", options.audioOut.c_str());
      return 2;
    }
  }
  const long long frameLimit = framesToRun(options);
  bool quit = false;
  auto last = std::chrono::steady_clock::now();
  for (long long frame = 0; !quit && (frameLimit < 0 || frame < frameLimit); ++frame) {
    float dt = kHeadlessFrame;
    // A recorded window runs on the headless runs' fixed frames, so the replay is exact.
    if (!options.headless && options.record.empty()) {
      auto now = std::chrono::steady_clock::now();
      // After a 3 s stall the game advances 0.1 s, not 3 s.
      dt = std::min(kLongestWindowFrame, std::chrono::duration<float>(now - last).count());
      last = now;
      if (frame == 0) dt = kHeadlessFrame;
    }
    // A quit seen here still lets this frame run to its end; the loop condition stops the next
    // one.
    quit = pumpPlatformEvents(world, systems);
    // Script commands are due in the first frame whose time reaches theirs.
    double frameTime = world.time().frameCount == 0 ? 0 : world.time().time + world.time().deltaTime;
    player.applyDue(frameTime);
    world.runFrame(dt);
    // Taken after runFrame so the picture shows this frame, but against the same frameTime that
    // the commands used.
    player.takeDueScreenshots(frameTime);
    // A recording window keeps to real time: each fixed frame lasts at least its 1/60 s.
    if (!options.headless && !options.record.empty()) {
      auto due = last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(kHeadlessFrame));
      std::this_thread::sleep_until(due);
      // Normally last becomes due, so oversleeping does not add up from frame to frame. After a 2
      // s stall it becomes 100 ms ago instead, so about six frames are hurried through to catch up
      // rather than 120.
      last = std::max(due, std::chrono::steady_clock::now() - std::chrono::milliseconds(100));
    }
    if (!options.audioOut.empty()) sound.append(systems.audio->lastFrameSamples());
  }
  if (!options.audioOut.empty() && !sound.close())
    Log::error("could not write the sound to '" + options.audioOut + "'");
  // The loop is over, so the renderer still holds the last frame; this has to precede the
  // shutdown.
  if (!options.screenshot.empty()) {
    if (saveScreenshot(systems, options.screenshot))
      Log::info("screenshot: " + options.screenshot);
    else
      Log::error("could not write the screenshot '" + options.screenshot + "'");
  }
  if (monkey) Log::info("monkey: " + std::to_string(monkey->started()) + " gestures played");
  world.notifyQuit();
  shutdownEngineSystems(world, systems);
  // Tested last, so errors logged while saving files or shutting down count too.
  if (options.strict && Log::errorCount() > 0) return 1;
  return 0;
}

}  // namespace vb
