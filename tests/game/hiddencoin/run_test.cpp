// The game binary, headless, straight into the hidden coin: a child tapping
// the princess's fists every half second, for several turns. Taps before the
// fists are out do nothing; each turn ends in a right or a wrong guess, and
// over the runs both come up.
#include <gtest/gtest.h>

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

TEST(HiddenRun, TappingTheFistsGivesRightAndWrongGuesses) {
  fs::path dir = testFolder("vb-hidden");
  // The fists, as fractions of a 1280 x 720 screen: (-2.44, -0.65) and (2.44, -0.65) in the world.
  std::ostringstream script;
  for (int i = 0; i < 70; ++i) script << 0.5 * (i + 1) << " tap " << (i % 2 ? "0.609" : "0.391") << " 0.543\n";
  std::ofstream(dir / "script.txt") << script.str();
  int right = 0, wrong = 0;
  for (int seed = 1; seed <= 6 && (right == 0 || wrong == 0); ++seed) {
    GameRun r = runGame("--headless --renderer null --seconds 36 --strict --seed " + std::to_string(seed) +
                        " --minigame " + std::to_string(catalogueSlot("templates/minigames/hiddencoin.json")) +
                        " --data-dir \"" + (dir / ("data" + std::to_string(seed))).string() + "\" --script \"" +
                        (dir / "script.txt").string() + "\"");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
    const int turns = count(r.output, "hidden coin: ");
    // A turn takes 6.5 s to the fists and 3 to 3.3 s to reveal: 3 or 4 in 36 s, whatever the taps before.
    EXPECT_GE(turns, 3) << r.output;
    EXPECT_LE(turns, 4) << r.output;
    right += count(r.output, "hidden coin: right guess");
    wrong += count(r.output, "hidden coin: wrong guess");
  }
  EXPECT_GT(right, 0);
  EXPECT_GT(wrong, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
