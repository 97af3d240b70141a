// The game binary, headless, straight into the phone: two keys typed, the phone
// rings by itself, the child answers, the princess talks, the child hangs up and
// the keypad comes back with the typed number. Each moment is checked on the
// screenshot's pixels.
#include <gtest/gtest.h>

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

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class PhoneRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-phone"); }
  void TearDown() override { fs::remove_all(dir); }

  std::shared_ptr<Texture> shot(const std::string& name) const {
    std::ifstream in(dir / (name + ".png"), std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    return Texture::fromEncoded(bytes);
  }
  static Rgb pixel(const Texture& t, int x, int y) {
    const std::uint8_t* p = t.pixels() + (static_cast<std::size_t>(y) * t.width() + x) * 4;
    return {p[0], p[1], p[2]};
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }

  fs::path dir;
};

// Screen pixels at 1280 x 720: the key "5" (left of its digit), the answer button (left of its
// handset) and the hang-up button (above its handset).
constexpr int kKeyX = 620, kKeyY = 309;
constexpr int kAnswerX = 530, kAnswerY = 500, kHangUpX = 640, kHangUpY = 474;

TEST_F(PhoneRun, ACallRingsIsAnsweredAndEndsBackOnTheKeypad) {
  std::ofstream(dir / "script.txt") << "0.3 screenshot " << path("start.png") << "\n"
                                    << "0.5 tap 0.4258 0.339\n0.7 tap 0.5 0.339\n"
                                    << "9.0 screenshot " << path("ringing.png") << "\n"
                                    << "9.2 tap 0.4375 0.694\n"
                                    << "10.0 screenshot " << path("talking.png") << "\n"
                                    << "11.0 tap 0.5 0.694\n"
                                    << "11.5 screenshot " << path("after.png") << "\n";
  GameRun r = runGame("--headless --seconds 12 --seed 3 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/phone.json")) + " --data-dir \"" +
                      path("data") + "\" --script \"" + path("script.txt") + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  auto start = shot("start"), ringing = shot("ringing"), talking = shot("talking"), after = shot("after");
  ASSERT_TRUE(start && ringing && talking && after) << r.output;

  Rgb key = pixel(*start, kKeyX, kKeyY);
  EXPECT_GT(key.b, 240) << "a lilac key at first";
  EXPECT_LT(pixel(*ringing, kKeyX, kKeyY).b, 225) << "ringing: the call screen covers the keypad";
  Rgb answer = pixel(*ringing, kAnswerX, kAnswerY);
  EXPECT_GT(answer.g, 180) << "the green answer button";
  EXPECT_LT(answer.r, 120);

  Rgb hangUp = pixel(*talking, kHangUpX, kHangUpY);
  EXPECT_GT(hangUp.r, 200) << "talking: the red hang-up button";
  EXPECT_LT(hangUp.g, 120);
  EXPECT_LT(pixel(*talking, kAnswerX, kAnswerY).g, 180) << "and no answer button";

  Rgb back = pixel(*after, kKeyX, kKeyY);
  EXPECT_EQ(back.b, key.b) << "hung up: the keypad is back";
  // The display (x 560..700, y 180..200) shows the two digits typed before the call.
  int inkStart = 0, inkAfter = 0;
  for (int y = 178; y < 202; ++y)
    for (int x = 560; x < 720; ++x) {
      inkStart += pixel(*start, x, y).r < 150 ? 1 : 0;
      inkAfter += pixel(*after, x, y).r < 150 ? 1 : 0;
    }
  EXPECT_EQ(inkStart, 0) << "an empty display at first";
  EXPECT_GT(inkAfter, 40) << "the typed digits survive the call";
}

}  // namespace
}  // namespace vb::test
