// The game binary, headless, straight into the stacking blocks: two blocks put
// on a third and the bottom one lifted change the picture against an idle run.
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

class BlocksRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-blocks"); }
  void TearDown() override { fs::remove_all(dir); }
  bool run(const std::string& name, const std::string& script) {
    GameRun r = runSlotScript(dir, name, catalogueSlot("templates/minigames/stackingblocks.json"),
                              "--seconds 7 --seed 4", script);
    EXPECT_EQ(r.status, 0) << r.output;
    return r.status == 0;
  }
  // A drag of the block whose middle is at (x, y) (screen fractions) up to height `high`, across
  // to x `to`, held there, then let go: one line each 0.05 s from `t`, 1.7 s in all.
  static std::string carry(float t, float x, float y, float high, float to) {
    std::string s;
    auto line = [&](const char* verb, float px, float py) {
      s += std::to_string(t) + " " + verb + " 0 " + std::to_string(px) + " " + std::to_string(py) + "\n";
      t += 0.05f;
    };
    line("down", x, y);
    for (int i = 1; i <= 10; ++i) line("move", x, y + (high - y) * static_cast<float>(i) / 10);
    for (int i = 1; i <= 10; ++i) line("move", x + (to - x) * static_cast<float>(i) / 10, high);
    t += 0.6f;
    line("up", to, high);
    return s;
  }
  fs::path dir;
};

TEST_F(BlocksRunTest, TwoBlocksStackedOnAThirdAndLiftedTogether) {
  const std::string shots = "0.4 screenshot DIR/before.png\n6.8 screenshot DIR/after.png\n";
  ASSERT_TRUE(run("idle", shots));
  // Blocks' middles on screen: x = 0.5 + x_world / 22.12, y = 0.741; a block's height is 0.096.
  const float teal = 0.5f + 0.8f / 22.12f, green = 0.5f - 0.8f / 22.12f, blue = 0.5f + 2.4f / 22.12f;
  std::string script = shots + carry(0.5f, green, 0.741f, 0.55f, teal) + carry(2.4f, blue, 0.741f, 0.45f, teal);
  script += carry(4.3f, teal, 0.741f, 0.45f, teal);  // the bottom block lifts the tower
  ASSERT_TRUE(run("stacked", script));
  std::string idleBefore = fileBytes(dir / "idle-before.png"), stackedBefore = fileBytes(dir / "stacked-before.png");
  std::string idleAfter = fileBytes(dir / "idle-after.png"), stackedAfter = fileBytes(dir / "stacked-after.png");
  ASSERT_FALSE(idleBefore.empty());
  ASSERT_FALSE(stackedAfter.empty());
  EXPECT_EQ(idleBefore, stackedBefore);
  EXPECT_NE(idleAfter, stackedAfter);
}

}  // namespace
}  // namespace vb::test
