// The game binary, headless, straight into the fidget spinner: a swipe across
// the blades changes the picture against an idle run, and the spinner is still
// turning a second after the finger lifted.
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

class SpinnerRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-spinner"); }
  void TearDown() override { fs::remove_all(dir); }
  bool run(const std::string& name, const std::string& script) {
    GameRun r = runSlotScript(dir, name, catalogueSlot("templates/minigames/fidgetspinner.json"),
                              "--seconds 2.2 --seed 4", script);
    EXPECT_EQ(r.status, 0) << r.output;
    return r.status == 0;
  }
  fs::path dir;
};

TEST_F(SpinnerRunTest, ASwipeAcrossTheBladesSpinsItOn) {
  const std::string shots = "0.4 screenshot DIR/before.png\n2.0 screenshot DIR/after.png\n";
  ASSERT_TRUE(run("idle", shots));
  // Up the right-hand blade (screen fractions), then let go.
  ASSERT_TRUE(run("swiped", shots +
                                "0.5 down 0 0.6 0.56\n0.52 move 0 0.6 0.5\n0.54 move 0 0.6 0.44\n0.56 move 0 0.6 0.38\n"
                                "0.58 up 0 0.6 0.38\n"));
  std::string idleBefore = fileBytes(dir / "idle-before.png"), swipedBefore = fileBytes(dir / "swiped-before.png");
  std::string idleAfter = fileBytes(dir / "idle-after.png"), swipedAfter = fileBytes(dir / "swiped-after.png");
  ASSERT_FALSE(idleBefore.empty());
  ASSERT_FALSE(swipedAfter.empty());
  EXPECT_EQ(idleBefore, swipedBefore) << "the same start before any touch";
  EXPECT_NE(idleAfter, swipedAfter) << "the spinner turned and spins on with its fast sparkles";
}

}  // namespace
}  // namespace vb::test
