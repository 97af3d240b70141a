// The game binary, headless, straight into the sunflower: one petal pulled off,
// the other eleven dropped by taps on the face, and all twelve grow back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

TEST(SunflowerRun, EveryPetalPluckedAndGrownBack) {
  const fs::path dir = testFolder("vb-sunflower");
  {
    // Screen fractions of the 1280 x 720 view (22.12 x 12.44 world units): the face is at
    // (0, 0.9), the top petal at (0, 3.2); it is pulled straight up, out of the flower.
    std::ofstream script(dir / "pluck.txt");
    script << "0.5 down 0 0.5 0.2428\n0.55 move 0 0.5 0.2186\n0.6 move 0 0.5 0.1865\n0.65 up 0 0.5 0.1865\n";
    for (int tap = 0; tap < 11; ++tap) script << 1.0 + 0.2 * tap << " tap 0.5 0.4277\n";
  }
  GameRun r = runGame("--headless --seconds 7 --seed 2 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/sunflower.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "pluck.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  const auto off = r.output.find("GameControllerMusicSunFlower 'Minigame19': every petal is off; they grow back");
  ASSERT_NE(off, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("GameControllerMusicSunFlower 'Minigame19': petals grown back", off), std::string::npos)
      << r.output;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
