// The game binary, headless, straight into the drone, flown with the on-screen
// arrows: right to the end of the room, down and left through the toy car on its
// shelf, then left to the other end either high (through the hanging lamp) or
// low (under it), and back right. Flown high, the lamp swings, against the low
// flight; either way the car is back on its shelf at the end.
#include <gtest/gtest.h>

#include <cmath>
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

// Mean difference per channel of two screenshots over a rectangle (origin top-left).
double difference(const Texture& a, const Texture& b, int x0, int y0, int w, int h) {
  double sum = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      for (int c = 0; c < 3; ++c) {
        const std::size_t i = (static_cast<std::size_t>(y) * a.width() + x) * 4 + c;
        sum += std::abs(static_cast<int>(a.pixels()[i]) - static_cast<int>(b.pixels()[i]));
      }
  return sum / (3.0 * w * h);
}

class DroneRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-drone"); }
  void TearDown() override { fs::remove_all(dir); }

  // One flight; `high` climbs to the lamp's height for the pass to the left, else dips under it.
  void fly(const std::string& name, bool high) {
    // The arrows at screen fractions (they ride with the camera).
    const std::string left = "0.0928 0.797", right = "0.1968 0.797", up = "0.8937 0.6246", down = "0.8937 0.8095";
    std::ofstream s(dir / (name + ".txt"));
    auto hold = [&](int finger, const std::string& at, double from, double to) {
      s << from << " down " << finger << " " << at << "\n" << to << " up " << finger << " " << at << "\n";
    };
    hold(1, right, 0.3, 3.8);  // to the right end (17, 1.8): the camera stops at its limit
    s << "4.0 screenshot " << (dir / (name + "-start.png")).string() << "\n";
    hold(1, down, 4.1, 4.425);  // to the car's height, above its shelf
    hold(1, left, 4.5, 6.4);    // through the car, to x 7.5
    s << "6.45 screenshot " << (dir / (name + "-knocked.png")).string() << "\n";
    if (high)
      hold(1, up, 6.5, 7.425);  // to the lamp's height (4.2)
    else
      hold(1, down, 6.5, 7.05);  // under the shelf and over the toys (-1.7)
    hold(1, left, 7.5, 13.0);    // to the left end, the camera at its other limit
    s << "13.0 screenshot " << (dir / (name + "-lamp.png")).string() << "\n";
    hold(1, right, 13.1, 20.5);  // back to the right end at the same height
    s << "21.0 screenshot " << (dir / (name + "-end.png")).string() << "\n";
    s.close();
    GameRun r = runGame("--headless --seconds 21.2 --seed 6 --strict --minigame " +
                        std::to_string(catalogueSlot("templates/minigames/drone.json")) + " --data-dir \"" +
                        (dir / (name + "-data")).string() + "\" --script \"" + (dir / (name + ".txt")).string() + "\"");
    ASSERT_EQ(r.status, 0) << r.output;
  }

  fs::path dir;
};

TEST_F(DroneRun, FlownIntoTheLampItSwingsAndTheKnockedCarComesBack) {
  ASSERT_NO_FATAL_FAILURE(fly("high", true));
  ASSERT_NO_FATAL_FAILURE(fly("low", false));
  auto highLamp = load(dir / "high-lamp.png"), lowLamp = load(dir / "low-lamp.png");
  ASSERT_TRUE(highLamp && lowLamp);
  // The camera at its left limit (-7.45): the lamp's shade is at x 930..1040, y 100..200.
  EXPECT_GT(difference(*highLamp, *lowLamp, 920, 90, 130, 120), 5) << "the lamp swings after the bump";
  EXPECT_LT(difference(*highLamp, *lowLamp, 100, 560, 300, 60), 1) << "and the rest of the floor is alike";

  // The camera at its right limit (7.45), before, just after the car was knocked off, and at the end:
  // the shelf and its car (x 8.9..12.1 units, y -0.9..0.6) are as they were.
  for (const char* name : {"high", "low"}) {
    auto start = load(dir / (std::string(name) + "-start.png")), end = load(dir / (std::string(name) + "-end.png"));
    auto knocked = load(dir / (std::string(name) + "-knocked.png"));
    ASSERT_TRUE(start && end && knocked);
    EXPECT_GT(difference(*start, *knocked, 746, 345, 93, 38), 20) << name << ": the car was knocked off";
    EXPECT_LT(difference(*start, *end, 724, 325, 185, 87), 1.5) << name << ": the car is back on its shelf";
  }
}

TEST_F(DroneRun, TheHomeButtonFadesOutToTheMenu) {
  std::ofstream(dir / "home.txt") << "1.0 tap 0.9434 0.094\n1.4 screenshot " << (dir / "fading.png").string() << "\n";
  GameRun r = runGame("--headless --seconds 2.5 --seed 6 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/drone.json")) + " --data-dir \"" +
                      (dir / "home-data").string() + "\" --script \"" + (dir / "home.txt").string() +
                      "\" --events-out \"" + (dir / "events.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  std::ifstream in(dir / "events.txt");
  std::string events{std::istreambuf_iterator<char>(in), {}};
  // The hub reports leaving the drone for the menu, 0.1 s (the button) and 0.5 s (the fade) after the tap.
  EXPECT_NE(events.find("\"name\":\"minigame\",\"params\":{\"name\":\"dron\""), std::string::npos) << events;
  auto fading = load(dir / "fading.png");
  ASSERT_TRUE(fading);
  // The left arrow's yellow ring (blue 61) is under the pale fade, more than half way in at 1.4 s.
  const std::uint8_t* ring = fading->pixels() + (574 * static_cast<std::size_t>(fading->width()) + 84) * 4;
  EXPECT_GT(ring[2], 120) << "the fade covers the buttons too";
}

}  // namespace
}  // namespace vb::test
