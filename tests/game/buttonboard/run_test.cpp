// The game binary, headless, straight into the button board: a slider pushed
// up, the knob turned, a light tapped and the danger button pressed change the
// picture against an idle run, and the press vibrates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

class BoardRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-board"); }
  void TearDown() override { fs::remove_all(dir); }
  GameRun run(const std::string& name, const std::string& script) {
    GameRun r = runSlotScript(dir, name, catalogueSlot("templates/minigames/buttonboard.json"),
                              "--seconds 3.2 --seed 4", script);
    EXPECT_EQ(r.status, 0) << r.output;
    return r;
  }
  fs::path dir;
};

TEST_F(BoardRunTest, EveryKindOfControlAnswersAChildsTouch) {
  const std::string shots = "1.8 screenshot DIR/before.png\n3.1 screenshot DIR/after.png\n";
  GameRun idle = run("idle", shots);
  // Screen fractions: the first slider at (0.42, 0.53), the knob at (0.28, 0.38), the
  // fourth light at (0.43, 0.75), the danger button at (0.73, 0.75).
  GameRun played =
      run("played", shots +
                        "2.0 down 0 0.42 0.53\n2.05 move 0 0.42 0.4\n2.1 move 0 0.42 0.25\n2.15 up 0 0.42 0.25\n"
                        "2.3 down 0 0.33 0.38\n2.35 move 0 0.31 0.3\n2.4 move 0 0.28 0.28\n2.45 up 0 0.28 0.28\n"
                        "2.6 tap 0.43 0.75\n2.8 down 0 0.73 0.75\n");
  EXPECT_EQ(idle.output.find("vibrate"), std::string::npos);
  EXPECT_NE(played.output.find("vibrate 400 ms"), std::string::npos) << "the danger button vibrates";
  std::string idleBefore = fileBytes(dir / "idle-before.png"), playedBefore = fileBytes(dir / "played-before.png");
  std::string idleAfter = fileBytes(dir / "idle-after.png"), playedAfter = fileBytes(dir / "played-after.png");
  ASSERT_FALSE(idleBefore.empty());
  ASSERT_FALSE(playedAfter.empty());
  EXPECT_EQ(idleBefore, playedBefore);
  EXPECT_NE(idleAfter, playedAfter);
}

}  // namespace
}  // namespace vb::test
