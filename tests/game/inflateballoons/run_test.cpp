// The game binary, headless, straight into the inflating balloons: 121 presses
// on the pump's handle let ten balloons go, and seeds that pick each outcome
// first show all three.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// The outcomes logged, in order.
std::vector<std::string> outcomes(const std::string& output) {
  std::vector<std::string> out;
  const std::string mark = "a balloon ";
  for (std::size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
    std::size_t end = output.find('\n', at);
    out.push_back(output.substr(at + mark.size(), end - at - mark.size()));
  }
  return out;
}

TEST(InflateBalloonsRun, TenBalloonsPumpedEachOutcomeSeen) {
  fs::path dir = testFolder("vb-inflate");
  {
    // The handle at screen fractions (0.663, 0.56), pressed ten times a second.
    std::ofstream script(dir / "pump.txt");
    for (int k = 0; k < 13 + 12 * 9; ++k) script << 1 + 0.1 * k << " tap 0.663 0.56\n";
  }
  // Seeds whose first balloon flies away, bursts and escapes; together they show every outcome.
  std::set<std::string> all;
  for (int seed : {1, 2, 5}) {
    GameRun r =
        runGame("--headless --renderer null --seconds 13.5 --strict --seed " + std::to_string(seed) + " --minigame " +
                std::to_string(catalogueSlot("templates/minigames/inflateballoons.json")) + " --data-dir \"" +
                (dir / "data").string() + "\" --script \"" + (dir / "pump.txt").string() + "\"");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
    std::vector<std::string> seen = outcomes(r.output);
    ASSERT_EQ(seen.size(), 10u) << "seed " << seed << "\n" << r.output;
    all.insert(seen.begin(), seen.end());
  }
  EXPECT_EQ(all, (std::set<std::string>{"bursts", "escapes", "flies away"}));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
