// The game binary, headless, straight into the chat: five emojis sent from the
// keyboard's first page, each answered by the prince. The screenshots show the
// child's pink bubble at the bottom right after a send, with the prince's blue
// greeting above it on the left, and at the end the prince's last answer at the
// bottom left under the child's last bubble.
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
  int r, g, b;
};

std::shared_ptr<Texture> load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  return Texture::fromEncoded(bytes);
}
Rgb pixel(const Texture& t, int x, int y) {
  const std::uint8_t* p = t.pixels() + (static_cast<std::size_t>(y) * t.width() + x) * 4;
  return {p[0], p[1], p[2]};
}
bool pink(Rgb c) { return c.r > 240 && c.g > 170 && c.g < 215 && c.b > 205 && c.b < 240; }  // #FFC2E2
bool blue(Rgb c) { return c.r > 170 && c.r < 210 && c.g > 210 && c.b > 240; }               // #BFE3FF

// At 1280 x 720: the bubbles' bodies, beside their emojis, in the bottom row and the row above.
constexpr int kRight = 693, kLeft = 587, kBottom = 418, kAbove = 285;

TEST(ChatRun, FiveEmojisSentAreEachAnswered) {
  fs::path dir = testFolder("vb-chat");
  std::ofstream script(dir / "script.txt");
  // The four emojis of the first page (smile, kiss face, heart eyes, camera) and the smile again.
  const char* keys[] = {"0.310", "0.437", "0.563", "0.690", "0.310"};
  for (int i = 0; i < 5; ++i) script << 2.0 + 3.6 * i << " tap " << keys[i] << " 0.793\n";
  script << "3.0 screenshot " << (dir / "first.png").string() << "\n";
  script << "20.6 screenshot " << (dir / "last.png").string() << "\n";
  script.close();
  GameRun r = runGame("--headless --seconds 21 --seed 8 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/chat.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "script.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  auto first = load(dir / "first.png"), last = load(dir / "last.png");
  ASSERT_TRUE(first && last) << r.output;

  EXPECT_TRUE(pink(pixel(*first, kRight, kBottom))) << "the child's first bubble";
  EXPECT_TRUE(blue(pixel(*first, kLeft, kAbove))) << "the prince's greeting, moved up";
  EXPECT_FALSE(blue(pixel(*first, kLeft, kBottom)));

  EXPECT_TRUE(blue(pixel(*last, kLeft, kBottom))) << "the answer to the fifth emoji";
  EXPECT_TRUE(pink(pixel(*last, kRight, kAbove))) << "under the child's fifth bubble";
  EXPECT_FALSE(pink(pixel(*last, kRight, kBottom)));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
