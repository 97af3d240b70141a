// The game binary, headless, straight into the paint minigame: a child picks
// three crayons in turn and paints a stroke with each across the page's frame;
// the screenshot shows the three colours on the paper and the frame's outline
// still drawn over them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "game/helpers/tools.h"
#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

constexpr float kUnitsHigh = 12.44f;  // the main camera's view, world units

// Screen fractions of a world point at 1280 x 720.
std::string fraction(float x, float y) {
  std::ostringstream s;
  s << (640 + x * 720 / kUnitsHigh) / 1280 << " " << (360 - y * 720 / kUnitsHigh) / 720;
  return s.str();
}

struct Picture {
  std::shared_ptr<Texture> texture;
  // How many of the 5 x 5 pixels around a world point are within `slack` of a colour.
  int near(float x, float y, Color c, int slack = 24) const {
    const int px = static_cast<int>(640 + x * 720 / kUnitsHigh), py = static_cast<int>(360 - y * 720 / kUnitsHigh);
    const std::uint8_t* p = texture->pixels();
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const std::uint8_t* q = p + ((py + dy) * texture->width() + px + dx) * 4;
        n += std::abs(q[0] - c.r8()) <= slack && std::abs(q[1] - c.g8()) <= slack && std::abs(q[2] - c.b8()) <= slack;
      }
    return n;
  }
};

Picture load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  return {Texture::fromEncoded(bytes)};
}

TEST(PaintRun, ThreeColoursPaintedUnderThePagesOutline) {
  fs::path dir = testFolder("vb-paint");
  // The crayons stand at x 6.3, 8.0 and 9.7 (touched at y -0.1) and show colours 0, 1 and 2;
  // the frame drawn on every page runs down x = -5.74; each stroke crosses it at its own height.
  const float crayonX[] = {6.3f, 8.0f, 9.7f};
  const float strokeY[] = {2.0f, 0.5f, -1.0f};
  std::ofstream script(dir / "paint.txt");
  script << "0.4 screenshot " << (dir / "before.png").string() << "\n";
  double t = 0.5;
  for (int c = 0; c < 3; ++c) {
    script << t << " tap " << fraction(crayonX[c], -0.1f) << "\n";
    t += 0.2;
    script << t << " down 1 " << fraction(-5.95f, strokeY[c]) << "\n";
    for (int k = 1; k <= 10; ++k)
      script << (t += 0.03) << " move 1 " << fraction(-5.95f + 0.2f * static_cast<float>(k), strokeY[c] + 0.02f * k)
             << "\n";
    script << (t += 0.03) << " up 1 " << fraction(-3.95f, strokeY[c] + 0.2f) << "\n";
    t += 0.2;
  }
  script << t + 0.2 << " screenshot " << (dir / "after.png").string() << "\n";
  script.close();

  GameRun r = runGame("--headless --seconds " + std::to_string(t + 0.5) + " --seed 3 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/paint.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "paint.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;

  Picture before = load(dir / "before.png"), after = load(dir / "after.png");
  ASSERT_TRUE(before.texture && after.texture);
  const Color paper = Color::white(), outline = Tools::hexToColor("3B2A4A");
  const Color paint[] = {Tools::hexToColor("FFCF08"), Tools::hexToColor("3499DB"), Tools::hexToColor("F3321C")};
  for (int c = 0; c < 3; ++c) {
    const float y = strokeY[c] + 0.1f;  // near the middle of the stroke
    EXPECT_EQ(before.near(-5.0f, y, paper), 25) << "stroke " << c << ": white paper before";
    EXPECT_GE(after.near(-5.0f, y, paint[c]), 20) << "stroke " << c << ": its colour inside the frame";
    EXPECT_GE(after.near(-5.87f, y - 0.05f, paint[c], 30), 10) << "stroke " << c << ": and outside it";
    EXPECT_GE(after.near(-5.74f, y - 0.02f, outline, 30), 10) << "stroke " << c << ": the outline stays on top";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
