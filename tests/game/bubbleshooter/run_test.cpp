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

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BubbleRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-bubbles"); }
  void TearDown() override { fs::remove_all(dir); }
  bool run(const std::string& name, const std::string& script) {
    std::string text = script;
    for (std::size_t at; (at = text.find("DIR/")) != std::string::npos;)
      text.replace(at, 4, (dir / name).string() + "-");
    std::ofstream(dir / (name + ".txt")) << text;
    GameRun r = runGame("--headless --seconds 2.0 --seed 4 --strict --minigame " +
                        std::to_string(catalogueSlot("templates/minigames/bubbleshooter.json")) + " --data-dir \"" +
                        (dir / ("data-" + name)).string() + "\" --script \"" + (dir / (name + ".txt")).string() + "\"");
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
  std::string idleBefore = bytes(dir / "idle-before.png"), shotBefore = bytes(dir / "shot-before.png");
  std::string idleAfter = bytes(dir / "idle-after.png"), shotAfter = bytes(dir / "shot-after.png");
  std::string poppedAfter = bytes(dir / "popped-after.png");
  ASSERT_FALSE(idleBefore.empty());
  ASSERT_FALSE(poppedAfter.empty());
  EXPECT_EQ(idleBefore, shotBefore) << "the same start before any touch";
  EXPECT_NE(idleAfter, shotAfter) << "bubbles in the garden";
  EXPECT_NE(shotAfter, poppedAfter) << "the swipe popped some";
}

}  // namespace
}  // namespace vb::test
