// The game binary, headless, straight into the ball in the hole: a scripted
// tilt rolls the ball from its start into the hole; a second run plays the
// same and then tilts the ball from where it came back into the new hole.
#include <gtest/gtest.h>

#include <cmath>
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

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A tilt of half a g along the line from one point to another: from rest, the ball rolls straight along it.
std::string tiltTowards(double t, double fromX, double fromY, double toX, double toY) {
  double dx = toX - fromX, dy = toY - fromY, n = std::hypot(dx, dy);
  std::ostringstream line;
  line << t << " tilt " << 0.5 * dx / n << " " << 0.5 * dy / n << " -0.866\n";
  return line.str();
}

class BallRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-ball"); }
  void TearDown() override { fs::remove_all(dir); }
  std::string run(const std::string& name, const std::string& script, double seconds) {
    std::ofstream(dir / (name + ".txt")) << script;
    GameRun r =
        runGame("--headless --renderer null --seed 4 --strict --seconds " + std::to_string(seconds) + " --minigame " +
                std::to_string(catalogueSlot("templates/minigames/ballinhole.json")) + " --data-dir \"" +
                (dir / ("data-" + name)).string() + "\" --script \"" + (dir / (name + ".txt")).string() + "\"");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
    return r.output;
  }
  fs::path dir;
};

TEST_F(BallRunTest, TiltsSinkTheBallTwice) {
  // The scene puts the ball at (-4.5, -1.5) and the hole at (4, 1.5). The device lies flat again
  // at 3.3 s, after the goal and before both have come back, so the ball waits where it lands.
  const std::string first = tiltTowards(1.0, -4.5, -1.5, 4, 1.5) + "3.3 tilt 0 0 -1\n";
  std::string once = run("once", first, 4.6);
  ASSERT_EQ(count(once, "ball in the hole: goal"), 1) << once;
  std::size_t at = once.find("ball back at ");
  ASSERT_NE(at, std::string::npos) << once;
  double bx = 0, by = 0, hx = 0, hy = 0;
  ASSERT_EQ(std::sscanf(once.c_str() + at, "ball back at %lf %lf, hole at %lf %lf", &bx, &by, &hx, &hy), 4) << once;

  std::string twice = run("twice", first + tiltTowards(5.0, bx, by, hx, hy), 8.5);
  EXPECT_EQ(count(twice, "ball in the hole: goal"), 2) << twice;
  EXPECT_EQ(count(twice, "ball back at "), 2) << twice;
  EXPECT_NE(twice.find(once.substr(at, once.find('\n', at) - at)), std::string::npos)
      << "the same first goal in both runs";
}

}  // namespace
}  // namespace vb::test
