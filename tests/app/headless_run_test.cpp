// End-to-end runs of the game binary, headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/game_binary.h"

namespace {

namespace fs = std::filesystem;

using RunResult = vb::test::GameRun;
using vb::test::runGame;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so callers have to check the size before comparing.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = vb::test::testFolder("vb-run"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(HeadlessRunTest, SameSeedAndScriptGiveByteIdenticalScreenshots) {
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before the game starts.
  std::ofstream(dir / "taps.txt") << "0.2 tap 0.5 0.4\n0.5 down 1 0.2 0.7\n0.6 move 1 0.3 0.6\n0.7 up 1 0.3 0.6\n";
  // The two runs differ only in the screenshot's name. They share a data folder, so the second
  // picture must not change because of what the first run left there. The quotes keep paths with
  // spaces in one argument.
  auto args = [&](const std::string& shot) {
    return "--headless --size 320x180 --frames 90 --seed 5 --data-dir \"" + (dir / "data").string() + "\" --script \"" +
           (dir / "taps.txt").string() + "\" --screenshot \"" + (dir / shot).string() + "\"";
  };
  RunResult a = runGame(args("a.png"));
  RunResult b = runGame(args("b.png"));
  ASSERT_EQ(a.status, 0) << a.output;
  ASSERT_EQ(b.status, 0) << b.output;
  std::string pa = readAll(dir / "a.png"), pb = readAll(dir / "b.png");
  // Two missing files would both read as empty and compare equal; this check rules that out.
  ASSERT_GT(pa.size(), 100u);
  // A PNG file starts with one non-text byte followed by these three letters.
  EXPECT_EQ(pa.substr(1, 3), "PNG");
  EXPECT_TRUE(pa == pb) << "two runs with one seed and one script differ";
}

TEST_F(HeadlessRunTest, ScriptScreenshotsAndNullRendererRuns) {
  std::ofstream(dir / "shots.txt") << "0.1 screenshot " << (dir / "early.png").string() << "\n";
  RunResult r = runGame("--headless --size 200x100 --frames 20 --data-dir \"" + (dir / "data").string() +
                        "\" --script \"" + (dir / "shots.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(dir / "early.png"));
  // No screenshot is asked for here, since those need the software renderer; a clean exit is the
  // whole check.
  RunResult n = runGame("--headless --renderer null --frames 30 --data-dir \"" + (dir / "data").string() + "\"");
  EXPECT_EQ(n.status, 0) << n.output;
}

TEST_F(HeadlessRunTest, BadCommandLinesAndScriptsAreRefusedClearly) {
  RunResult bad = runGame("--size huge");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("--size takes WIDTHxHEIGHT"), std::string::npos) << bad.output;
  std::ofstream(dir / "bad.txt") << "0.1 fly 1 2\n";
  RunResult script = runGame("--headless --frames 2 --script \"" + (dir / "bad.txt").string() + "\"");
  EXPECT_EQ(script.status, 2);
  EXPECT_NE(script.output.find("bad.txt:1: unknown command 'fly'"), std::string::npos) << script.output;
}

// Files that are not what they should be end in a line naming them, never in a crash or
// an endless read.
TEST_F(HeadlessRunTest, FoldersEndlessFilesAndHugeNumbersGiveALineNotACrash) {
  fs::create_directories(dir / "folder");
  // 1e400 is beyond the largest double, about 1.8e308. The number starts at column 25 of the line,
  // and the error names column 29, its last digit.
  std::ofstream(dir / "huge.json") << R"({"web_timeout_seconds": 1e400})";
  const std::string folder = (dir / "folder").string();
  struct Case {
    std::string args;
    int status;
    const char* line;
  };
  // A config that cannot be used is reported and the run goes on, so the status stays 0, while a
  // bad script or scene ends it with 2. /dev/zero never reaches an end, so the reader has to stop
  // at its size limit.
  const Case cases[] = {
      {"--config \"" + folder + "\"", 0, "(it is a folder)"},
      {"--config /dev/zero", 0, "(longer than 1 MB)"},
      {"--config \"" + (dir / "huge.json").string() + "\"", 0, "line 1, column 29: a number out of range"},
      {"--script \"" + folder + "\"", 2, "(it is a folder)"},
      {"--scene \"" + folder + "\"", 2, "no scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r =
        runGame("--headless --renderer null --frames 2 --data-dir \"" + (dir / "data").string() + "\" " + c.args);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
  }
}

TEST_F(HeadlessRunTest, StrictFailsOnAnErrorLineAndCheckAssetsPassesOnOurAssets) {
  RunResult check = runGame("--check-assets");
  EXPECT_EQ(check.status, 0) << check.output;
  std::ofstream(dir / "broken.json") << "{ not json";
  // An unusable config alone leaves the status at 0, as the cases above show, so the failure here
  // comes from --strict.
  RunResult strict = runGame("--headless --frames 2 --strict --config \"" + (dir / "broken.json").string() +
                             "\" --data-dir \"" + (dir / "data").string() + "\"");
  EXPECT_NE(strict.status, 0) << strict.output;
  EXPECT_NE(strict.output.find("broken.json"), std::string::npos) << strict.output;
}

// A first start rasterises (and keeps) only the sprites the menu draws, not every SVG it loads.
TEST_F(HeadlessRunTest, AFirstStartRasterisesOnlyWhatItDraws) {
  // The data folder starts without kept pixels, so whatever is found there afterwards was made by
  // this one frame.
  RunResult r = runGame("--headless --minigame 0 --frames 1 --data-dir \"" + (dir / "data").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  int svgs = 0, kept = 0;
  // The comparison yields 0 or 1, so adding it counts the matching files.
  for (const auto& e : fs::recursive_directory_iterator(VELBROOKE_ASSET_ROOT)) svgs += e.path().extension() == ".svg";
  for (const auto& e : fs::directory_iterator(dir / "data" / "sprite-pixels")) kept += e.path().extension() == ".px";
  // Without this lower bound, a run that kept nothing at all would pass the next check. With 100
  // SVG files, say, between 1 and 24 kept ones are accepted.
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, svgs / 4) << kept << " of " << svgs << " SVG files rasterised for one menu frame";
}

}  // namespace
