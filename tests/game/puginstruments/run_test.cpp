// The game binary, headless, straight into the pug band: a few taps make the
// picture differ from the same run without them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

class PugRun : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game with a script; the exit status, and the output in `output`.
  int run(const std::string& scriptName, const std::string& script) {
    std::ofstream(dir / scriptName) << script;
    GameRun r =
        runGame("--headless --seconds 2.4 --seed 5 --minigame " +
                std::to_string(catalogueSlot("templates/minigames/puginstruments.json")) + " --strict --data-dir \"" +
                (dir / "data").string() + "\" --script \"" + (dir / scriptName).string() + "\"");
    output += r.output;
    return r.status;
  }
  std::string bytes(const std::string& file) const {
    std::ifstream in(dir / file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string shots(const std::string& tag) const {
    return "1.0 screenshot " + (dir / (tag + "-before.png")).string() + "\n2.2 screenshot " +
           (dir / (tag + "-after.png")).string() + "\n";
  }

  fs::path dir = testFolder("vb-pug");
  std::string output;
};

TEST_F(PugRun, TapsOnThePanelAndTheTambourinesChangeThePicture) {
  ASSERT_EQ(run("still.txt", shots("still")), 0) << output;
  // The tambourine button, then its left and right hit zones.
  std::string taps = "1.2 tap 0.776 0.291\n1.6 tap 0.391 0.593\n2.0 tap 0.536 0.649\n";
  ASSERT_EQ(run("taps.txt", shots("taps") + taps), 0) << output;
  const std::string before = bytes("taps-before.png"), after = bytes("taps-after.png");
  ASSERT_GT(before.size(), 1000u);
  EXPECT_EQ(before, bytes("still-before.png")) << "the runs agree until the first tap";
  EXPECT_NE(after, bytes("still-after.png")) << "the taps show";
}

}  // namespace
}  // namespace vb::test
