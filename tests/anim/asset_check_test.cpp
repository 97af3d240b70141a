/*
 * Fills a temporary asset folder with one good skeleton and three faulty files, makes it the asset
 * root and runs the registered checks, expecting one error line for each faulty file and none for
 * the good one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/register.h"
#include "engine/core/asset_checks.h"
#include "engine/core/files.h"
#include "tests/anim/fixtures.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

TEST(AnimAssetCheckTest, ReportsEveryProblemOfSkeletonsAndAnimators) {
  // The process id in the name keeps test processes running side by side out of each other's
  // folders.
  fs::path root = fs::temp_directory_path() / ("vb-anim-check-" + std::to_string(::getpid()));
  fs::create_directories(root / "skeletons");
  fs::create_directories(root / "animators");
  std::ofstream(root / "skeletons" / "figure.json") << kFigureJson;
  std::ofstream(root / "skeletons" / "lost.json")
      << R"({ "bones": [{ "name": "root" }], "slots": [{ "name": "s", "bone": "root", "attachment": "a" }],
              "skins": { "default": { "s": { "a": { "sprite": "sprites/none.svg" } } } } })";
  std::ofstream(root / "animators" / "fade.json") << R"({ "states": { "fade": { "next": "gone" } } })";
  std::ofstream(root / "animators" / "broken.json") << "{ states";
  std::string saved = assetRoot();
  setAssetRoot(root.string());
  addAnimAssetChecks();
  LogLines errors(LogLevel::Error);
  EXPECT_EQ(runAssetChecks(), 3);
  // The root is shared state, so it is restored before the first ASSERT, which could leave the
  // test early.
  setAssetRoot(saved);
  fs::remove_all(root);
  ASSERT_EQ(errors.lines.size(), 3u);
  // Skeletons are reported before animators, and "broken" before "fade" although it was written
  // later.
  EXPECT_NE(errors.lines[0].find("skeletons/lost.json: skin 'default' slot 's' attachment 'a': "), std::string::npos)
      << errors.lines[0];
  EXPECT_NE(errors.lines[1].find("animators/broken.json: line 1, column 3: not valid JSON"), std::string::npos)
      << errors.lines[1];
  EXPECT_EQ(errors.lines[2], "animators/fade.json: layer 'Default' state 'fade': goes to 'gone', which is not a state");
}

}  // namespace
}  // namespace vb::test
