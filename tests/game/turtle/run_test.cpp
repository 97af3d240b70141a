// The game binary, headless, straight into the turtle: a finger picks the
// turtle up and swipes it away; it is flung by 550 times the release point,
// slides, and comes out dizzy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

TEST(TurtleRun, PickedUpFlungAndDizzy) {
  const fs::path dir = testFolder("vb-turtle");
  // The turtle stands at (0, 0.3) until its first walk at 0.8 s; screen fractions of the
  // 1280 x 720 view (22.12 x 12.44 world units). The finger rests past the 0.3 s mark,
  // then swipes to the release point (1.2, 2.4).
  std::ofstream(dir / "fling.txt") << "0.5 down 0 0.5 0.488\n"
                                      "0.85 move 0 0.5226 0.4035\n"
                                      "0.9 move 0 0.5452 0.3392\n"
                                      "0.95 move 0 0.5542 0.3071\n"
                                      "1.0 up 0 0.5542 0.3071\n";
  GameRun r = runGame("--headless --seconds 12 --seed 3 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/turtle.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "fling.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  std::smatch force;
  ASSERT_TRUE(
      std::regex_search(r.output, force, std::regex("Turtle 'Turtle': flung by \\((-?[0-9.]+), (-?[0-9.]+)\\)")))
      << r.output;
  // 550 x (1.2, 2.4), give or take the release point's rounding to whole pixels.
  EXPECT_NEAR(std::stof(force[1]), 660, 5);
  EXPECT_NEAR(std::stof(force[2]), 1320, 5);
  const auto flung = static_cast<std::size_t>(force.position(0));
  EXPECT_NE(r.output.find("Turtle 'Turtle': dizzy", flung), std::string::npos) << "after the slide:\n" << r.output;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
