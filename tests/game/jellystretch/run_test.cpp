// The game binary, headless, straight into the jelly stretch: a scripted pull
// shoots the jelly against three walls, which leaves three splats, and the
// jelly comes back to the middle of its box and sleeps; a first visit shows the
// hint, a later one (the same data folder) does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

class StretchRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-stretch"); }
  void TearDown() override { fs::remove_all(dir); }

  // Runs slot 15 with a script and a data folder; true when it ended cleanly under --strict.
  bool run(const std::string& name, const std::string& script, const std::string& data, float seconds = 6) {
    std::ofstream(dir / (name + ".txt")) << script;
    GameRun r = runGame("--headless --seconds " + std::to_string(seconds) + " --seed 4 --strict --minigame " +
                        std::to_string(catalogueSlot("templates/minigames/jellystretch.json")) + " --data-dir \"" +
                        (dir / data).string() + "\" --script \"" + (dir / (name + ".txt")).string() + "\"");
    EXPECT_EQ(r.status, 0) << r.output;
    return r.status == 0;
  }
  std::string shots(const std::string& name) const {
    return "2.3 screenshot " + (dir / (name + "-splats.png")).string() + "\n5.8 screenshot " +
           (dir / (name + "-asleep.png")).string() + "\n";
  }
  // The colour at a pixel (origin top-left) of a screenshot.
  Rgb at(const std::string& file, int x, int y) const {
    std::ifstream in(dir / file, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::shared_ptr<Texture> image = Texture::fromEncoded(bytes);
    if (!image || x >= image->width() || y >= image->height()) {
      ADD_FAILURE() << file << " is not a screenshot of the expected size";
      return {};
    }
    const std::uint8_t* p = image->pixels() + (static_cast<std::size_t>(y) * image->width() + x) * 4;
    return {p[0], p[1], p[2]};
  }
  // The jelly's own mint, not the paler mint of the box behind it.
  static bool jellyColoured(Rgb c) { return c.r < 0xB0 && c.g > 0xB0 && c.g > c.r; }

  fs::path dir;
};

// Screen fractions and pixels at 1280 x 720, camera size 6.22 (57.9 pixels a unit): the jelly
// rests at the centre; the pull goes 2 units towards 200 degrees; the hits are on the right
// wall (4.5, 1.64), in the top-left corner (-4.5, 4.55) and on the top (2.91, 4.55).
constexpr const char* kPull =
    "1.5 down 1 0.5 0.5\n1.6 move 1 0.458 0.527\n1.7 move 1 0.4150 0.5550\n1.8 up 1 0.4150 0.5550\n";
constexpr int kSplats[3][2] = {{900, 265}, {380, 97}, {809, 97}};

TEST_F(StretchRunTest, APullLeavesThreeSplatsAndTheJellySleepsInTheMiddleAgain) {
  ASSERT_TRUE(run("idle", shots("idle"), "data-idle"));
  ASSERT_TRUE(run("pulled", shots("pulled") + kPull, "data-pulled"));
  for (const auto& s : kSplats) {
    EXPECT_NE(at("pulled-splats.png", s[0], s[1]), at("idle-splats.png", s[0], s[1]))
        << "a splat at (" << s[0] << ", " << s[1] << ")";
    EXPECT_EQ(at("pulled-asleep.png", s[0], s[1]), at("idle-asleep.png", s[0], s[1]))
        << "faded at (" << s[0] << ", " << s[1] << ")";
  }
  EXPECT_TRUE(jellyColoured(at("pulled-asleep.png", 640, 360))) << "back in the middle";
  EXPECT_FALSE(jellyColoured(at("pulled-splats.png", 640, 360))) << "still flying half a second after the release";
}

TEST_F(StretchRunTest, TheHintHandShowsOnlyUntilTheJellyHasBeenTouched) {
  // Near the end of the hint's first pull (it shows at 1 s and takes 1.5 s) the glove covers (1.1, 2.0),
  // above the jelly.
  const std::string look = "2.45 screenshot " + (dir / "NAME.png").string() + "\n";
  auto named = [&](const std::string& name) {
    std::string s = look;
    s.replace(s.find("NAME"), 4, name);
    return s;
  };
  ASSERT_TRUE(run("first", named("first"), "data-hint", 2.6f));
  ASSERT_TRUE(run("touched", named("touched") + "1.5 down 1 0.5 0.5\n1.6 up 1 0.5 0.5\n", "data-hint", 2.6f));
  ASSERT_TRUE(run("later", named("later"), "data-hint", 2.6f));
  ASSERT_TRUE(run("fresh", named("fresh"), "data-other", 2.6f));
  const int gloveX = 640 + 64, gloveY = 360 - 116;
  EXPECT_EQ(at("first.png", gloveX, gloveY), at("fresh.png", gloveX, gloveY)) << "two first visits look alike";
  EXPECT_NE(at("first.png", gloveX, gloveY), at("later.png", gloveX, gloveY)) << "no hand on a later visit";
  EXPECT_EQ(at("touched.png", gloveX, gloveY), at("later.png", gloveX, gloveY));
}

}  // namespace
}  // namespace vb::test
