// The game binary, headless, straight into the restaurant: a child's taps cook
// and serve the four dishes, dress the unicorn and undress it, and bathe it;
// the log shows each dish served with the unicorn's reaction, each item put on
// and taken off, and each phase of the bath.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// Script lines at world points of the restaurant (1280 x 720, the main camera's size 6.22).
class Script {
 public:
  Script& tap(float t, float x, float y) { return line(t, "tap", x, y); }
  Script& down(float t, float x, float y) { return line(t, "down 1", x, y); }
  Script& move(float t, float x, float y) { return line(t, "move 1", x, y); }
  Script& up(float t, float x, float y) { return line(t, "up 1", x, y); }
  // One finger held 0.6 s on each of the bath's spots in turn; from t, returns the time after.
  float cleanEverySpot(float t) {
    // The spots on the unicorn (its own units); the unicorn stands at (0, -3.7) at 1.35 times.
    const float spots[][2] = {{0, 3.8f}, {-1.25f, 2.45f}, {1.2f, 2.3f}, {-1.5f, 3.95f}, {1.5f, 3.9f}};
    auto x = [](const float* s) { return s[0] * 1.35f; };
    auto y = [](const float* s) { return -3.7f + s[1] * 1.35f; };
    down(t, x(spots[0]), y(spots[0]));
    for (const auto& s : spots) {
      for (int k = 0; k < 4; ++k) move(t += 0.15f, x(s) + (k % 2 ? 0.15f : -0.15f), y(s));
      t += 0.05f;
    }
    up(t, x(spots[4]), y(spots[4]));
    return t;
  }
  std::string text() const { return out_.str(); }

 private:
  Script& line(float t, const char* verb, float x, float y) {
    constexpr float halfHeight = 6.22f, halfWidth = 6.22f * 16 / 9;
    out_ << t << ' ' << verb << ' ' << 0.5f + x / (2 * halfWidth) << ' ' << 0.5f - y / (2 * halfHeight) << '\n';
    return *this;
  }
  std::ostringstream out_;
};

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RestaurantRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-restaurant"); }
  void TearDown() override { fs::remove_all(dir); }
  // Runs the restaurant's slot with a script under --strict; the log it wrote.
  std::string run(const std::string& name, const Script& script, float seconds) {
    std::ofstream(dir / (name + ".txt")) << script.text();
    const fs::path log = dir / (name + ".log");
    GameRun r =
        runGame("--headless --renderer null --seconds " + std::to_string(seconds) + " --seed 4 --strict --minigame " +
                std::to_string(catalogueSlot("templates/minigames/restaurant.json")) + " --data-dir \"" +
                (dir / ("data-" + name)).string() + "\" --script \"" + (dir / (name + ".txt")).string() +
                "\" --log-out \"" + log.string() + "\"");
    EXPECT_EQ(r.status, 0) << r.output;
    return bytes(log);
  }
  fs::path dir;
};

TEST_F(RestaurantRunTest, TheChildCooksAndServesEachDishAndTheUnicornReacts) {
  Script s;
  // Ice cream: the menu's first picture, three levers, a cherry, the dish on the table.
  s.tap(0.6f, -1.7f, 4.5f).tap(1.5f, 0, 5).tap(2.5f, -3, 5).tap(3.5f, 3, 5).tap(4.6f, -5.2f, -2.0f).tap(6.6f, 0, -4.4f);
  // Hamburger of six: bun, patty, cheese, lettuce, tomato, then the top bun closes it.
  s.tap(10.8f, 0, 4.5f);
  float t = 12.2f;
  for (float x : {0.0f, -3.8f, -1.9f, 1.9f, -5.7f, 5.7f}) {
    s.tap(t, x, 4.25f);
    t += 0.6f;
  }
  s.tap(16.6f, 0, -4.4f);
  // Soda: the fountain, the green button, the glass.
  s.tap(21.4f, 1.7f, 4.5f).tap(22.4f, 0, 2.55f).tap(24.6f, -1, -2.6f);
  // Pancakes: the carousel brings the pan in; two pancakes and honey.
  s.tap(28.0f, -3.15f, 4.5f).tap(28.6f, 1.7f, 4.5f).tap(29.6f, -2.4f, -0.55f).tap(30.6f, -2.4f, -0.55f);
  s.tap(31.6f, 6.0f, -2.1f).tap(33.6f, 0, -4.4f);
  const std::string log = run("dishes", s, 38);
  for (const char* served :
       {"Restaurant: itemIceCream served, unicorn happy", "Restaurant: itemHamburger served, unicorn full",
        "Restaurant: soda served, unicorn happy", "Restaurant: itemPanCake served, unicorn happy"})
    EXPECT_NE(log.find(served), std::string::npos) << served << "\n" << log;
}

TEST_F(RestaurantRunTest, TheChildPutsOnAndTakesOffAHatAndGlasses) {
  Script s;
  s.tap(0.6f, -5.3f, 1.3f);  // a tap on the hat button
  // The glasses dragged onto the unicorn's eyes.
  s.down(1.5f, -5.3f, -1.4f).move(1.7f, -2.5f, -0.6f).move(1.8f, 0.3f, 0.1f).up(1.9f, 0.3f, 0.1f);
  s.tap(3.2f, 0.3f, 1.9f).tap(4.4f, 0.3f, 0.1f);  // the head, then the eyes
  const std::string log = run("dress", s, 6);
  std::size_t at = 0;
  for (const char* step :
       {"UnicornDress: hat 1 on", "UnicornDress: glasses 1 on", "UnicornDress: hat off", "UnicornDress: glasses off"}) {
    std::size_t found = log.find(step, at);
    EXPECT_NE(found, std::string::npos) << step << " (in this order)\n" << log;
    if (found != std::string::npos) at = found;
  }
}

TEST_F(RestaurantRunTest, TheChildBathesTheUnicornAndTheBathEnds) {
  Script s;
  s.tap(0.6f, 3.15f, 4.5f).tap(1.3f, -1.7f, 4.5f);  // the right arrow brings the bath's picture in
  float t = s.cleanEverySpot(2.2f);                 // the sponge
  t = s.cleanEverySpot(t + 1.0f);                   // the hose, 0.5 s after
  t = s.cleanEverySpot(t + 1.0f);                   // the dryer
  const std::string log = run("bath", s, t + 1.0f);
  std::size_t at = 0;
  for (const char* step : {"UnicornBath: scrubbed", "UnicornBath: rinsed", "UnicornBath: dried"}) {
    std::size_t found = log.find(step, at);
    EXPECT_NE(found, std::string::npos) << step << " (in this order)\n" << log;
    if (found != std::string::npos) at = found;
  }
}

}  // namespace
}  // namespace vb::test
