// The game binary, headless, straight into the bone toss: thrown bones clear the
// lowest row and a new row comes in at the top, the princess left alone snores
// (her Zzz rise above her head) and a tap on her wakes her, against an idle run.
#include <gtest/gtest.h>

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

// A rectangle of a screenshot in pixels, origin top-left.
struct Region {
  int x, y, w, h;
};

std::shared_ptr<Texture> picture(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return bytes.empty() ? nullptr : Texture::fromEncoded(bytes);
}

// Whether two screenshots have the same pixels in a region.
bool same(const fs::path& a, const fs::path& b, Region r) {
  auto pa = picture(a), pb = picture(b);
  EXPECT_TRUE(pa && pb) << a << " or " << b << " is missing";
  if (!pa || !pb || pa->width() != pb->width() || pa->height() != pb->height()) return false;
  const int stride = pa->width() * 4;
  for (int row = r.y; row < r.y + r.h; ++row) {
    const std::uint8_t* x = pa->pixels() + row * stride + r.x * 4;
    const std::uint8_t* y = pb->pixels() + row * stride + r.x * 4;
    if (!std::equal(x, x + r.w * 4, y)) return false;
  }
  return true;
}

class BoneTossRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-bonetoss"); }
  void TearDown() override { fs::remove_all(dir); }
  // Runs the slot for 12.4 s with a script; screenshots at the given seconds go to NAME-SECONDS.png.
  bool run(const std::string& name, std::string script) {
    for (const char* at : {"0.5", "7.5", "8.0", "9.5", "11.8", "12.3"})
      script += std::string(at) + " screenshot " + shot(name, at).string() + "\n";
    std::ofstream(dir / (name + ".txt")) << script;
    GameRun r = runGame("--headless --seconds 12.4 --seed 4 --strict --minigame " +
                        std::to_string(catalogueSlot("templates/minigames/bonetoss.json")) + " --data-dir \"" +
                        (dir / ("data-" + name)).string() + "\" --script \"" + (dir / (name + ".txt")).string() + "\"");
    EXPECT_EQ(r.status, 0) << r.output;
    return r.status == 0;
  }
  fs::path shot(const std::string& name, const std::string& at) const { return dir / (name + "-" + at + ".png"); }
  fs::path dir;
};

TEST_F(BoneTossRunTest, BonesClearARowANewOneComesInAndThePrincessSleepsUntilTapped) {
  ASSERT_TRUE(run("idle", ""));
  // Screen fractions at 1280 x 720: the lowest row hangs at y 0.41, its items at x 0.34, 0.42, 0.5,
  // 0.58, 0.66; the princess's dress is at (0.23, 0.78).
  ASSERT_TRUE(
      run("played", "0.6 tap 0.3373 0.4115\n1.9 tap 0.4186 0.4115\n3.2 tap 0.5 0.4115\n12.0 tap 0.229 0.777\n"));
  const Region whole{0, 0, 1280, 720};
  const Region topRow{390, 86, 500, 84};      // the row at the spawn point
  const Region lowRow{390, 254, 500, 84};     // the lowest row
  const Region aboveHer{264, 330, 120, 122};  // where her Zzz rise

  EXPECT_TRUE(same(shot("idle", "0.5"), shot("played", "0.5"), whole)) << "the same start before any touch";
  EXPECT_TRUE(same(shot("idle", "0.5"), shot("idle", "8.0"), topRow)) << "untouched rows hang still";
  EXPECT_FALSE(same(shot("played", "0.5"), shot("played", "8.0"), lowRow)) << "the bones knocked items down";
  EXPECT_FALSE(same(shot("played", "0.5"), shot("played", "8.0"), topRow)) << "a new row came in at the top";

  EXPECT_TRUE(same(shot("idle", "0.5"), shot("idle", "7.5"), aboveHer)) << "awake before 8 s";
  EXPECT_FALSE(same(shot("idle", "0.5"), shot("idle", "9.5"), aboveHer)) << "snoring after 8 s alone";
  EXPECT_FALSE(same(shot("played", "0.5"), shot("played", "11.8"), aboveHer)) << "asleep 8 s after the last hit";
  EXPECT_TRUE(same(shot("played", "0.5"), shot("played", "12.3"), aboveHer)) << "the tap woke her";
  EXPECT_FALSE(same(shot("idle", "0.5"), shot("idle", "12.3"), aboveHer)) << "untapped, she sleeps on";
}

}  // namespace
}  // namespace vb::test
