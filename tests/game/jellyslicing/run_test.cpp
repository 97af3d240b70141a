// The game binary, headless, straight into the jelly slicing: two fingers
// sweep back and forth across the sky for a minute and a half and slice at
// least twenty jellies (each cut logs one line), with no error.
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

// Two fingers at 60 reports a second: across the whole width and back every 1.4 s, each
// rising and falling slowly through the band where the jellies fly (screen fractions).
std::string sweepingScript(float seconds) {
  std::ostringstream out;
  auto triangle = [](float p) { return 2 * std::abs(p - std::floor(p) - 0.5f); };  // 1 -> 0 -> 1
  out << "0.5 down 1 0.02 0.3\n0.5 down 2 0.98 0.3\n";
  const float step = 1 / 60.0f, low = 0.15f, high = 0.55f;
  int k = 0;
  for (float t = 0.5f + step; t < seconds; t += step) {
    float phase = static_cast<float>(++k) * step;
    char line[160];
    std::snprintf(line, sizeof line, "%.4f move 1 %.4f %.4f\n%.4f move 2 %.4f %.4f\n", t,
                  0.02f + 0.96f * triangle(phase / 1.4f), low + (high - low) * triangle(phase / 6), t,
                  0.98f - 0.96f * triangle(phase / 1.4f + 0.25f), low + (high - low) * triangle(phase / 4.4f + 0.5f));
    out << line;
  }
  return out.str();
}

TEST(SlicingRunTest, TwoSweepingFingersSliceTwentyJellies) {
  fs::path dir = testFolder("vb-slicing");
  std::ofstream(dir / "sweep.txt") << sweepingScript(90);
  GameRun r = runGame("--headless --renderer null --seconds 90.5 --seed 4 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/jellyslicing.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "sweep.txt").string() + "\"");
  EXPECT_EQ(r.status, 0) << r.output;
  int cuts = 0;
  for (std::size_t at = 0; (at = r.output.find("' split", at)) != std::string::npos; ++at) ++cuts;
  EXPECT_GE(cuts, 20) << r.output;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
