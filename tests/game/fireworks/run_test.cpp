// The game binary, headless, straight into the fireworks: ten rockets drawn
// high in the sky one after the other. The crowd raises its mittens to applaud
// after the fifth and the tenth burst, and not after the fourth or the ninth:
// the count starts again after each applause.
#include <gtest/gtest.h>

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

constexpr float kPixelsPerUnit = 720 / 12.44f;  // the main camera's view at 1280 x 720

std::string fraction(float x, float y) {
  std::ostringstream s;
  s << (640 + x * kPixelsPerUnit) / 1280 << " " << (360 - y * kPixelsPerUnit) / 720;
  return s.str();
}

// Pixels of the crowd's mitten colour where the raised mittens go: x -6 to 3.5, y -2.5 to -1.9.
int raisedMittens(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  auto texture = Texture::fromEncoded(std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), {}));
  if (!texture) return -1;
  const std::uint8_t* p = texture->pixels();
  int n = 0;
  for (int y = static_cast<int>(360 + 1.9f * kPixelsPerUnit); y <= static_cast<int>(360 + 2.5f * kPixelsPerUnit); ++y)
    for (int x = static_cast<int>(640 - 6 * kPixelsPerUnit); x <= static_cast<int>(640 + 3.5f * kPixelsPerUnit); ++x) {
      const std::uint8_t* q = p + (y * texture->width() + x) * 4;
      n += std::abs(q[0] - 0xE0) <= 14 && std::abs(q[1] - 0xB0) <= 14 && std::abs(q[2] - 0x80) <= 14;
    }
  return n;
}

TEST(FireworksRun, TheCrowdApplaudsEveryFifthBurst) {
  fs::path dir = testFolder("vb-fireworks");
  std::ofstream script(dir / "rockets.txt");
  double t = 0.5;
  const std::vector<int> shots = {4, 5, 9, 10};
  for (int i = 1; i <= 10; ++i) {
    const float x = -5 + static_cast<float>(i);
    script << t << " down 1 " << fraction(x, 2.0f) << "\n";
    for (int k = 1; k <= 5; ++k)
      script << (t += 1.0 / 60) << " move 1 " << fraction(x + 0.1f * static_cast<float>(k), 2.0f + 0.36f * k) << "\n";
    script << (t += 1.0 / 60) << " up 1 " << fraction(x + 0.5f, 3.8f) << "\n";
    for (int s : shots)
      if (s == i)
        script << t + 0.3 << " screenshot " << (dir / ("after" + std::to_string(i) + ".png")).string() << "\n";
    t += 0.5;
  }
  script.close();

  GameRun r = runGame("--headless --seconds " + std::to_string(t + 0.2) + " --seed 4 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/fireworks.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "rockets.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  std::size_t vibrations = 0;
  for (std::size_t at = 0; (at = r.output.find("vibrate 100 ms", at)) != std::string::npos; ++at) ++vibrations;
  EXPECT_EQ(vibrations, 10u) << "one short vibration a burst";

  EXPECT_EQ(raisedMittens(dir / "after4.png"), 0) << "four bursts: no applause yet";
  EXPECT_GT(raisedMittens(dir / "after5.png"), 150) << "the fifth brings the applause";
  EXPECT_EQ(raisedMittens(dir / "after9.png"), 0) << "the count started again: none after the ninth";
  EXPECT_GT(raisedMittens(dir / "after10.png"), 150) << "the tenth brings it again";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
