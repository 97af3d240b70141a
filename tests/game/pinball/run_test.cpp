// The game binary, headless, straight into the pinball: the countdown runs,
// the ball drops in, scripted touches flip the flippers on both halves, and
// the monster eats the ball (it logs the meal); before the countdown ends
// nothing is eaten.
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

constexpr const char* kMeal = "MonsterAnimController: eating the ball";

// From the start: a flip of the left flipper, then of the right one, each held 0.3 s, every 0.8 s.
std::string flippingScript(float seconds) {
  std::ostringstream out;
  int finger = 0;
  for (float t = 0.2f; t + 0.3f < seconds; t += 0.8f) {
    const char* x = finger % 2 == 0 ? "0.25" : "0.75";
    char lines[128];
    std::snprintf(lines, sizeof lines, "%.2f down %d %s 0.7\n%.2f up %d %s 0.7\n", t, finger, x, t + 0.3f, finger, x);
    out << lines;
    ++finger;
  }
  return out.str();
}

class PinballRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-pinball"); }
  void TearDown() override { fs::remove_all(dir); }
  GameRun run(const std::string& name, float seconds) {
    std::ofstream(dir / (name + ".txt")) << flippingScript(seconds);
    GameRun r =
        runGame("--headless --renderer null --seconds " + std::to_string(seconds) + " --seed 4 --strict --minigame " +
                std::to_string(catalogueSlot("templates/minigames/pinball.json")) + " --data-dir \"" +
                (dir / ("data-" + name)).string() + "\" --script \"" + (dir / (name + ".txt")).string() + "\"");
    EXPECT_EQ(r.status, 0) << r.output;
    return r;
  }
  fs::path dir;
};

TEST_F(PinballRunTest, AfterTheCountdownTheMonsterEatsTheBallWhileTheFlippersFlip) {
  GameRun counting = run("counting", 2.9f);
  EXPECT_EQ(counting.output.find(kMeal), std::string::npos) << "no ball before 3, 2, 1";
  GameRun playing = run("playing", 15);
  EXPECT_NE(playing.output.find(kMeal), std::string::npos) << playing.output;
}

}  // namespace
}  // namespace vb::test
