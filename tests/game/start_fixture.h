/*
 * Gives a test a world that can load two real scene files and be stepped frame by frame. SetUp
 * writes the files to a temporary folder, points the asset root there, diverts the log into
 * `lines`, and loads "first", so a test begins with a scene already active. Tests then add their
 * objects, advance time through frames() or seconds(), and look at `scenes` and logged(). The
 * asset root and the log sink are global, so TearDown puts the saved ones back before the folder
 * is removed.
 */
#pragma once
// A world for the scene-changer tests: tweens, a main camera, two tiny scenes
// ("first" and "next", each with one marker object) in the build list, and a
// catcher for warning and error lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_system.h"

namespace vb::test {

class StartFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.0f;

  void SetUp() override {
    namespace fs = std::filesystem;
    // The process id and the test name keep tests that run side by side from sharing, and then
    // deleting, one folder.
    root = fs::temp_directory_path() / ("vb_start_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "scenes");
    for (const char* name : {"first", "next"})
      std::ofstream(root / "scenes" / (std::string(name) + ".json"))
          << "{\"name\": \"" << name << "\", \"objects\": [{\"name\": \"Marker-" << name << "\"}]}";
    savedRoot = assetRoot();
    setAssetRoot(root.string());
    // The sink captures `this`, so it must not outlive the fixture. TearDown puts the old one back
    // first, and what the world logs while it is destroyed later no longer lands in `lines`.
    oldSink = Log::setSink([this](LogLevel level, std::string_view text) {
      if (level != LogLevel::Info) lines.emplace_back(text);
    });
    Screen::set(1280, 720, 1);
    TweenSystem::of(world);
    scenes = &SceneManager::of(world);
    scenes->setBuildList({"scenes/first.json", "scenes/next.json"});
    // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so the
    // global settings are restored even when the scene does not load.
    ASSERT_TRUE(scenes->loadNow("first"));
  }
  void TearDown() override {
    Log::setSink(oldSink);
    setAssetRoot(savedRoot);
    std::filesystem::remove_all(root);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }
  // Rounds to the nearest whole frame, so 1.3 s is 78 frames. Plain truncation could lose a frame
  // when the float division comes out just under a whole number.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  bool logged(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path root;
  std::string savedRoot;
  Log::Sink oldSink;
  // Messages of any level but Info, in the order they were logged, from SetUp's setSink() on.
  std::vector<std::string> lines;
  World world;
  SceneManager* scenes = nullptr;
};

}  // namespace vb::test
