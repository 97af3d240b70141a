// The game binary, headless, straight into the bubble shooter: holding the gun
// fills the garden with bubbles, and a swipe through them pops some.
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

class BubbleRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-bubbles"); }
  void TearDown() override { fs::remove_all(dir); }
  bool run(const std::string& name, const std::string& script) {
    GameRun r = runSlotScript(dir, name, catalogueSlot("templates/minigames/bubbleshooter.json"),
                              "--seconds 2.0 --seed 4", script);
    EXPECT_EQ(r.status, 0) << r.output;
    return r.status == 0;
  }
  fs::path dir;
};

TEST_F(BubbleRunTest, HeldGunShootsBubblesAndASwipePopsThem) {
  // The gun is at (0.26, 0.70) of the screen; the bubbles drift to the right of it.
  const std::string hold = "0.3 screenshot DIR/before.png\n0.4 down 0 0.26 0.70\n1.2 up 0 0.26 0.70\n";
  ASSERT_TRUE(run("shot", hold + "1.9 screenshot DIR/after.png\n"));
  ASSERT_TRUE(
      run("popped", hold + "1.3 down 0 0.45 0.95\n1.35 move 0 0.45 0.75\n1.4 move 0 0.45 0.55\n1.45 move 0 0.45 0.35\n"
                           "1.5 move 0 0.5 0.6\n1.55 move 0 0.55 0.8\n1.6 move 0 0.55 0.5\n1.65 up 0 0.55 0.3\n"
                           "1.9 screenshot DIR/after.png\n"));
  ASSERT_TRUE(run("idle", "0.3 screenshot DIR/before.png\n1.9 screenshot DIR/after.png\n"));
  std::string idleBefore = fileBytes(dir / "idle-before.png"), shotBefore = fileBytes(dir / "shot-before.png");
  std::string idleAfter = fileBytes(dir / "idle-after.png"), shotAfter = fileBytes(dir / "shot-after.png");
  std::string poppedAfter = fileBytes(dir / "popped-after.png");
  ASSERT_FALSE(idleBefore.empty());
  ASSERT_FALSE(poppedAfter.empty());
  EXPECT_EQ(idleBefore, shotBefore) << "the same start before any touch";
  EXPECT_NE(idleAfter, shotAfter) << "bubbles in the garden";
  EXPECT_NE(shotAfter, poppedAfter) << "the swipe popped some";
}

}  // namespace
}  // namespace vb::test
