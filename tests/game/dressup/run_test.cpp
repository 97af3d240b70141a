// The game binary, headless, straight into the dress-up: every kind button
// pressed in turn (each puts on a random piece), the skin tone stepped with the
// arrow, then the photo view. The screenshots show the princess changed and, in
// the photo view, the kind buttons gone and the hanger button that goes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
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

std::shared_ptr<Texture> load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  return Texture::fromEncoded(bytes);
}
const std::uint8_t* pixel(const Texture& t, int x, int y) {
  return t.pixels() + (static_cast<std::size_t>(y) * t.width() + x) * 4;
}
double difference(const Texture& a, const Texture& b, int x0, int y0, int w, int h) {
  double sum = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      for (int c = 0; c < 3; ++c) sum += std::abs(pixel(a, x, y)[c] - pixel(b, x, y)[c]);
  return sum / (3.0 * w * h);
}

TEST(DressUpRun, EveryKindChangedThenThePhotoView) {
  fs::path dir = testFolder("vb-dressup");
  std::ofstream s(dir / "script.txt");
  // The kind buttons at screen fractions: two columns, four rows, in kind order.
  const char* xs[2] = {"0.0625", "0.1523"};
  const char* ys[4] = {"0.3056", "0.4722", "0.6389", "0.8056"};
  s << "0.8 screenshot " << (dir / "start.png").string() << "\n";
  double t = 1.0;
  for (int k : {1, 2, 3, 4, 5, 6, 7, 0}) {
    s << t << " tap " << xs[k % 2] << " " << ys[k / 2] << "\n";
    t += 0.8;
  }
  s << t << " tap 0.9375 0.4444\n";  // the next skin tone
  s << t + 1.0 << " screenshot " << (dir / "dressed.png").string() << "\n";
  s << t + 1.2 << " tap 0.8477 0.7222\n";  // the photo view
  s << t + 2.6 << " screenshot " << (dir / "photo.png").string() << "\n";
  s.close();
  GameRun r = runGame("--headless --seconds " + std::to_string(t + 2.8) + " --seed 9 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/dressup.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "script.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  auto start = load(dir / "start.png"), dressed = load(dir / "dressed.png"), photo = load(dir / "photo.png");
  ASSERT_TRUE(start && dressed && photo) << r.output;

  // The princess (x 520..760, y 60..640) at the same zoom, before and after.
  EXPECT_GT(difference(*start, *dressed, 520, 60, 240, 580), 10) << "she is dressed differently";
  // The kind buttons (x 28..248, y 168..632): there while dressing, gone in the photo view.
  EXPECT_LT(difference(*start, *dressed, 28, 168, 220, 464), 12) << "the buttons stay while dressing";
  EXPECT_GT(difference(*dressed, *photo, 28, 168, 220, 464), 30) << "the kind buttons are gone";
  // The hanger button's blue (#8FD9FF) up-left of its middle at (1140, 550).
  const std::uint8_t* hanger = pixel(*photo, 1110, 520);
  EXPECT_LT(hanger[0], 170);
  EXPECT_GT(hanger[2], 230) << "the way back to dressing up";
  EXPECT_GT(difference(*dressed, *photo, 520, 60, 240, 580), 5) << "the camera moved out for the photo";
  fs::remove_all(dir);
}

// Zoomed in closest (the necklace), the hub's back button is still in its corner and takes the child to the menu.
TEST(DressUpRun, TheBackButtonStaysOnScreenWhileZoomedIn) {
  fs::path dir = testFolder("vb-dressup-back");
  std::ofstream(dir / "script.txt") << "1.0 tap 0.0625 0.6389\n"  // the necklace kind
                                    << "2.0 screenshot " << (dir / "zoomed.png").string() << "\n"
                                    << "2.1 tap 0.1641 0.1694\n";  // where the back button stands at first
  GameRun r = runGame("--headless --seconds 3 --seed 9 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/dressup.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "script.txt").string() +
                      "\" --events-out \"" + (dir / "events.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  auto zoomed = load(dir / "zoomed.png");
  ASSERT_TRUE(zoomed) << r.output;
  // The button's yellow (#FFD93D) left of its arrow.
  const std::uint8_t* yellow = pixel(*zoomed, 190, 122);
  EXPECT_GT(yellow[0], 230);
  EXPECT_GT(yellow[1], 180);
  EXPECT_LT(yellow[2], 120) << "the back button in its corner";
  std::ifstream in(dir / "events.txt");
  std::string events{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(events.find("\"name\":\"minigame\",\"params\":{\"name\":\"puzzle\""), std::string::npos)
      << "the hub reports leaving the dress-up: " << events;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
