// The game binary, headless, straight into the magic wand: scripted tilts to
// the right and to the left lean the wand and make it sparkle with a sound each
// time.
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

// Runs the game binary on a script of timed tilts, then checks the printed sparkle messages by
// number and the screenshots by comparing their raw bytes. The pictures only have to differ; what
// they show is not examined.
std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(WandRun, TiltsLeanTheWandAndEachFarLeanSparklesWithASound) {
  fs::path dir = testFolder("vb-wand");
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // game starts. The wand is levelled at 2.0 s to separate the two leans.
  std::ofstream(dir / "script.txt") << "0.9 screenshot " << (dir / "upright.png").string() << "\n"
                                    << "1.0 tilt 0.95 0.2 -0.2\n"
                                    << "1.6 screenshot " << (dir / "right.png").string() << "\n"
                                    << "2.0 tilt 0 0 -1\n"
                                    << "3.5 tilt -0.9 -0.3 -0.3\n"
                                    << "4.1 screenshot " << (dir / "left.png").string() << "\n";
  GameRun r = runGame("--headless --seconds 4.5 --seed 3 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/magicwand.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "script.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  // Exactly two: holding a lean or returning upright must not sparkle again.
  EXPECT_EQ(count(r.output, "magic wand: sparkle"), 2) << r.output;
  std::string upright = bytes(dir / "upright.png"), right = bytes(dir / "right.png"), left = bytes(dir / "left.png");
  // A file that can't be read gives an empty string, which would count as different from a real
  // picture.
  ASSERT_FALSE(upright.empty());
  EXPECT_NE(upright, right);
  EXPECT_NE(right, left);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
