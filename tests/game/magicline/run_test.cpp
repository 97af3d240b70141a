// The game binary, headless, straight into the magic line: a child draws a
// wavy line; screenshots taken every quarter second after the lift show the
// line being swallowed as the man walks back, then gone, and a burst of hearts
// where the woman stands: the kiss.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// Writes a timed touch script, runs the game binary on it and judges the result only by counting
// pixels of two colours in the screenshots. Positions go into the script as fractions of the
// screen and come back from pixels as world units, so both directions depend on this scale and a
// 1280 by 720 picture. The screenshots are read in time order because each is compared with the
// one before.
constexpr float kUnitsHigh = 12.44f;  // the main camera's view, world units
constexpr float kPixelsPerUnit = 720 / kUnitsHigh;

// The world's origin is the middle of the screen and y is flipped, since fractions count from the
// top: {-5, -1.5} becomes about 0.274 0.621.
std::string fraction(Vec2 p) {
  std::ostringstream s;
  s << (640 + p.x * kPixelsPerUnit) / 1280 << " " << (360 - p.y * kPixelsPerUnit) / 720;
  return s.str();
}

std::shared_ptr<Texture> load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  return Texture::fromEncoded(bytes);
}

// Pixels of a screenshot that pass a test, within `radius` world units of a point (or anywhere).
template <class Test>
int count(const Texture& t, Test test, Vec2 around = {}, float radius = 0) {
  int n = 0;
  const std::uint8_t* p = t.pixels();
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      // A radius of zero means the whole picture. Otherwise the pixel is turned back into world
      // units, the reverse of fraction(), so pixel (640, 360) is the origin.
      if (radius > 0) {
        Vec2 w{(static_cast<float>(x) - 640) / kPixelsPerUnit, (360 - static_cast<float>(y)) / kPixelsPerUnit};
        if (Vec2::distance(w, around) > radius) continue;
      }
      const std::uint8_t* q = p + (y * t.width() + x) * 4;
      n += test(q[0], q[1], q[2]);
    }
  return n;
}

// Each channel may be up to 19 off, which allows for blended edges. Red stays below 174 here and
// above 200 in heartColour, so no pixel counts as both.
bool lineColour(int r, int g, int b) {
  return std::abs(r - 0x9A) < 20 && std::abs(g - 0x58) < 20 && std::abs(b - 0xB6) < 20;
}
bool heartColour(int r, int g, int b) { return r > 200 && g < 120 && b > 60 && b < 170; }

TEST(MagicLineRun, TheLineIsWalkedBackAndTheyKiss) {
  fs::path dir = testFolder("vb-magicline");
  const Vec2 start{-5, -1.5f};
  std::ofstream script(dir / "line.txt");
  double t = 0.5;
  script << t << " down 1 " << fraction(start) << "\n";
  // Sixty moves in one second draw a full sine wave while going 9 right and 2 up. The sine is back
  // at zero at the end, so the lift below is exactly where the last move was.
  for (int k = 1; k <= 60; ++k) {
    const float f = static_cast<float>(k) / 60;
    script << (t += 1.0 / 60) << " move 1 " << fraction(start + Vec2{9 * f, 1.5f * std::sin(f * 2 * kPi) + 2 * f})
           << "\n";
  }
  // Taken 0.05 s before the last move, when the line is nearly complete and the finger is still
  // down.
  script << t - 0.05 << " screenshot " << (dir / "drawn.png").string() << "\n";
  script << (t += 1.0 / 60) << " up 1 " << fraction(start + Vec2{9, 2}) << "\n";
  const int shots = 20;
  for (int i = 0; i < shots; ++i)
    script << t + 0.25 * (i + 1) << " screenshot " << (dir / ("after" + std::to_string(i) + ".png")).string() << "\n";
  // Flushes the script to disk before the game reads it.
  script.close();

  // Runs 0.2 s past the last screenshot so that it is written before the game quits.
  GameRun r =
      runGame("--headless --seconds " + std::to_string(t + 0.25 * shots + 0.2) + " --seed 2 --strict --minigame " +
              std::to_string(catalogueSlot("templates/minigames/magicline.json")) + " --data-dir \"" +
              (dir / "data").string() + "\" --script \"" + (dir / "line.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;

  auto drawn = load(dir / "drawn.png");
  ASSERT_TRUE(drawn);
  const int full = count(*drawn, lineColour);
  // The bow already has the hearts' colour, so its pixels are the baseline the burst must clearly
  // exceed.
  const int bowOnly = count(*drawn, heartColour, start, 1.2f);  // the woman's bow
  EXPECT_GT(full, 1500) << "the drawn line is on screen";

  int last = full, kissShot = -1;
  bool shrank = false;
  for (int i = 0; i < shots; ++i) {
    auto shot = load(dir / ("after" + std::to_string(i) + ".png"));
    ASSERT_TRUE(shot) << i;
    const int line = count(*shot, lineColour);
    EXPECT_LE(line, last + 30) << "screenshot " << i << ": the line only gets shorter";
    // Needs a screenshot with some line left but less than three quarters of it; a line that
    // vanished at once would not pass.
    shrank = shrank || (line > 0 && line < full * 3 / 4);
    last = line;
    if (kissShot < 0 && line == 0 && count(*shot, heartColour, start, 1.2f) > 3 * bowOnly + 100) kissShot = i;
  }
  EXPECT_TRUE(shrank) << "part of the line was seen swallowed";
  EXPECT_EQ(last, 0) << "and then it is gone";
  EXPECT_GE(kissShot, 0) << "hearts burst where the woman stands once the line is gone";
  // A failed ASSERT returns earlier, which leaves the pictures in place.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
