// The game binary, headless, straight into the vacuum: a finger grabs the
// vacuum and sweeps it to and fro under the falling dust creatures until ten
// of them have been swallowed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

TEST(VacuumRun, ASweepingVacuumSwallowsTenDustCreatures) {
  const fs::path dir = testFolder("vb-vacuum");
  {
    std::ofstream script(dir / "sweep.txt");
    // The vacuum starts at the bottom middle; the finger takes it there and, without
    // lifting, sweeps it left and right across the room every 8 seconds.
    script << "0.5 down 0 0.5 0.62\n";
    for (double t = 0.6; t < 20; t += 0.05)
      script << t << " move 0 " << 0.5 + 0.33 * std::sin((t - 0.6) * 2 * 3.14159265 / 8) << " 0.5\n";
  }
  GameRun r = runGame("--headless --renderer null --seconds 20 --seed 6 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/vacuum.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "sweep.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("GameControllerVacuum 'Minigame32': 10 dust creatures swallowed"), std::string::npos)
      << r.output;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
