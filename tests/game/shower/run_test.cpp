// The game binary, headless, in the real main scene: a child's finger cleans
// every spot of a shower stage and the hub moves on, scrub to rinse to dry to
// the menu, where a tap on the scrub's icon opens it again; Back right after
// the last spot stays in the menu. No play time is reported for these stages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// Where the spots are on the unicorn (its own units), and where the unicorn stands.
constexpr Vec2 kSpots[] = {{0, 3.8f}, {-1.25f, 2.45f}, {1.2f, 2.3f}, {-1.5f, 3.95f}, {1.5f, 3.9f}};
constexpr Vec2 kUnicorn{0, -3.7f};
constexpr float kUnicornScale = 1.35f;

// Script lines at world points (1280 x 720, the main camera's size 6.22).
class Script {
 public:
  // One finger held 0.6 s on each spot in turn, rubbing a little; from t, returns the time after.
  float cleanEverySpot(float t) {
    Vec2 first = spot(0);
    line(t, "down 1", first);
    for (const Vec2& s : kSpots) {
      Vec2 at = kUnicorn + s * kUnicornScale;
      for (int k = 0; k < 4; ++k) line(t += 0.15f, "move 1", at + Vec2{k % 2 ? 0.15f : -0.15f, 0});
      t += 0.05f;
    }
    line(t, "up 1", kUnicorn + kSpots[4] * kUnicornScale);
    return t;
  }
  // A tap at screen fractions.
  void tapScreen(float t, float fx, float fy) { out_ << t << " tap " << fx << ' ' << fy << '\n'; }
  void key(float t, const char* name) { out_ << t << " key " << name << '\n'; }
  std::string text() const { return out_.str(); }

 private:
  static Vec2 spot(int i) { return kUnicorn + kSpots[i] * kUnicornScale; }
  void line(float t, const char* verb, Vec2 at) {
    constexpr float halfHeight = 6.22f, halfWidth = 6.22f * 16 / 9;
    out_ << t << ' ' << verb << ' ' << 0.5f + at.x / (2 * halfWidth) << ' ' << 0.5f - at.y / (2 * halfHeight) << '\n';
  }
  std::ostringstream out_;
};

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of the log that begin with one of the shower's stage marks, in order.
std::vector<std::string> stageLines(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Shower: ", 0) == 0) out.push_back(line);
  return out;
}

class ShowerRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-shower"); }
  void TearDown() override { fs::remove_all(dir); }
  // Runs a slot with a script under --strict; the shower's lines of its log.
  std::vector<std::string> run(const std::string& name, int slot, const Script& script, float seconds) {
    std::ofstream(dir / (name + ".txt")) << script.text();
    const fs::path log = dir / (name + ".log");
    GameRun r =
        runGame("--headless --renderer null --seconds " + std::to_string(seconds) + " --seed 4 --strict --minigame " +
                std::to_string(slot) + " --data-dir \"" + (dir / ("data-" + name)).string() + "\" --script \"" +
                (dir / (name + ".txt")).string() + "\" --log-out \"" + log.string() + "\" --events-out \"" +
                (dir / (name + ".jsonl")).string() + "\"");
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string events = bytes(dir / (name + ".jsonl"));
    EXPECT_EQ(events.find("\"minigame\""), std::string::npos) << "no play time for the shower\n" << events;
    return stageLines(bytes(log));
  }
  static int scrubSlot() { return catalogueSlot("templates/minigames/shower_scrub.json"); }
  static int rinseSlot() { return catalogueSlot("templates/minigames/shower_rinse.json"); }
  static int drySlot() { return catalogueSlot("templates/minigames/shower_dry.json"); }
  fs::path dir;
};

using Lines = std::vector<std::string>;

TEST_F(ShowerRunTest, TheScrubGoesOnToTheRinseTheDryAndTheMenu) {
  Script s;
  float t = s.cleanEverySpot(1.0f);    // the scrub, then 1 s to the rinse
  t = s.cleanEverySpot(t + 1.5f);      // the rinse, then 1 s to the dry
  t = s.cleanEverySpot(t + 1.5f);      // the dry, then 3 s to the menu
  s.tapScreen(t + 4.0f, 0.5f, 0.25f);  // the menu's scrub icon: 3.3 s under the cover
  EXPECT_EQ(run("chain", scrubSlot(), s, t + 8.0f),
            (Lines{"Shower: scrub", "Shower: every spot scrubbed", "Shower: rinse", "Shower: all the foam rinsed",
                   "Shower: dry", "Shower: every spot dried", "Shower: scrub"}));
}

TEST_F(ShowerRunTest, TheRinseOpenedOnItsOwnGoesOnToTheDry) {
  Script s;
  float t = s.cleanEverySpot(1.0f);
  EXPECT_EQ(run("rinse", rinseSlot(), s, t + 2.0f),
            (Lines{"Shower: rinse", "Shower: all the foam rinsed", "Shower: dry"}));
}

TEST_F(ShowerRunTest, TheDryOpenedOnItsOwnGoesBackToTheMenu) {
  Script s;
  float t = s.cleanEverySpot(1.0f);
  s.tapScreen(t + 4.0f, 0.5f, 0.25f);
  EXPECT_EQ(run("dry", drySlot(), s, t + 8.0f), (Lines{"Shower: dry", "Shower: every spot dried", "Shower: scrub"}));
}

TEST_F(ShowerRunTest, BackRightAfterTheLastSpotStaysInTheMenu) {
  Script s;
  float t = s.cleanEverySpot(1.0f);
  s.key(t + 0.2f, "escape");  // within the second before the rinse is due
  s.tapScreen(t + 3.0f, 0.5f, 0.25f);
  EXPECT_EQ(run("back", scrubSlot(), s, t + 7.0f),
            (Lines{"Shower: scrub", "Shower: every spot scrubbed", "Shower: scrub"}))
      << "the menu, and from it the scrub again; never the rinse";
}

}  // namespace
}  // namespace vb::test
