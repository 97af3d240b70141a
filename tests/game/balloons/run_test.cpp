// The game binary, headless, straight into the balloon minigame: a finger
// sweeping across the sky pops balloons, which a run without touches does not.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// Runs the game binary twice with the same seed, once untouched and once with three finger
// strokes, and compares screenshots byte by byte. The pictures before the strokes must be equal
// and those after must differ, so the difference can be put down to the touches. bytes gives an
// empty string for a file that cannot be read, so the test checks for that before comparing.
std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BalloonsRun, SweepingFingerPopsBalloonsOnScreen) {
  fs::path dir = testFolder("vb-balloons");
  // A failed ASSERT returns before the clean-up at the end, so an earlier run may have left its
  // pictures here.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Three strokes across the sky at 11 s, between two screenshots; the same run without them.
  auto script = [&](const std::string& name, bool touches) {
    // The stream closes when the lambda returns, so the script is fully written before the game
    // reads it.
    std::ofstream out(dir / (name + ".txt"));
    out << "10.9 screenshot " << (dir / (name + "-before.png")).string() << "\n";
    double t = 11.0;
    // Without touches the loop is skipped, and both scripts ask for screenshots at the same times.
    for (int stroke = 0; touches && stroke < 3; ++stroke) {
      double y = 0.15 + 0.15 * stroke;
      out << t << " down " << stroke + 1 << " 0.05 " << y << "\n";
      for (int k = 1; k <= 20; ++k)
        out << (t += 0.02) << " move " << stroke + 1 << " " << 0.05 + 0.045 * k << " " << y << "\n";
      // A stroke takes 21 steps of 0.02 s and a pause of 0.05 s, 0.47 s in all. Three end at about
      // 12.41 s, before the screenshot at 12.6 s.
      out << (t += 0.02) << " up " << stroke + 1 << " 0.95 " << y << "\n";
      t += 0.05;
    }
    out << "12.6 screenshot " << (dir / (name + "-after.png")).string() << "\n";
  };
  script("still", false);
  script("swept", true);
  for (const char* name : {"still", "swept"}) {
    GameRun r = runGame("--headless --seconds 13 --seed 5 --strict --minigame " +
                        std::to_string(catalogueSlot("templates/minigames/balloons.json")) + " --data-dir \"" +
                        (dir / (std::string(name) + "-data")).string() + "\" --script \"" +
                        (dir / (std::string(name) + ".txt")).string() + "\"");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  }
  std::string stillBefore = bytes(dir / "still-before.png"), sweptBefore = bytes(dir / "swept-before.png");
  ASSERT_FALSE(stillBefore.empty());
  EXPECT_EQ(stillBefore, sweptBefore) << "the runs are the same until the touches";
  std::string stillAfter = bytes(dir / "still-after.png"), sweptAfter = bytes(dir / "swept-after.png");
  ASSERT_FALSE(stillAfter.empty());
  EXPECT_NE(stillAfter, sweptAfter) << "the touches popped balloons";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
