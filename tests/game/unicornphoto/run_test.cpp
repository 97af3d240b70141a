// The game binary, headless, straight into the unicorn photo: a tap on the
// camera shows the photo in the preview, and the preview's picture has the
// colours of the frame's area on the screen before the shot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

struct Mean {
  double r = 0, g = 0, b = 0;
};

// Mean colour of a rectangle of pixels (origin top-left).
Mean meanOf(const Texture& t, int x0, int y0, int w, int h) {
  Mean m;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const std::uint8_t* p = t.pixels() + (static_cast<std::size_t>(y) * t.width() + x) * 4;
      m.r += p[0];
      m.g += p[1];
      m.b += p[2];
    }
  const double n = static_cast<double>(w) * h;
  return {m.r / n, m.g / n, m.b / n};
}

std::shared_ptr<Texture> load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  return Texture::fromEncoded(bytes);
}

TEST(UnicornRun, APhotoOfTheFrameShowsInThePreview) {
  fs::path dir = testFolder("vb-unicorn");
  // The camera button at screen fractions (0.685, 0.685); shots before it and with the preview open.
  std::ofstream(dir / "script.txt") << "1.0 screenshot " << (dir / "before.png").string() << "\n1.02 tap 0.685 0.685\n"
                                    << "1.8 screenshot " << (dir / "preview.png").string() << "\n";
  GameRun r = runGame("--headless --seconds 2 --seed 2 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/unicornphoto.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "script.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  auto before = load(dir / "before.png"), preview = load(dir / "preview.png");
  ASSERT_TRUE(before && preview) << r.output;

  // At 1280 x 720 a world unit is 720 / 12.44 pixels; the frame's area runs from (-6.1, -3.05) to (1.3, 3.75).
  const double unit = 720 / 12.44;
  auto px = [&](double x) { return static_cast<int>(std::floor(640 + x * unit)); };
  auto py = [&](double y) { return static_cast<int>(std::floor(360 - y * unit)); };
  const int fx = px(-6.1), fy = py(3.75), fw = px(1.3) - fx, fh = py(-3.05) - fy;
  // The preview's picture: 155 x 142 canvas units around (237, 103) from the centre, a canvas unit a pixel here;
  // its inside, away from the picture's edges.
  const int cx = 640 + 237, cy = 360 - 103, pw = 140, ph = 124;
  // The same share of the frame's area around its centre.
  const int iw = fw * pw / 155, ih = fh * ph / 142;
  Mean frame = meanOf(*before, fx + (fw - iw) / 2, fy + (fh - ih) / 2, iw, ih);
  Mean shown = meanOf(*preview, cx - pw / 2, cy - ph / 2, pw, ph);
  Mean empty = meanOf(*before, cx - pw / 2, cy - ph / 2, pw, ph);
  EXPECT_NEAR(shown.r, frame.r, 6);
  EXPECT_NEAR(shown.g, frame.g, 6);
  EXPECT_NEAR(shown.b, frame.b, 6);
  EXPECT_GT(std::fabs(shown.r - empty.r) + std::fabs(shown.g - empty.g) + std::fabs(shown.b - empty.b), 20)
      << "the preview was not there before the shot";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
