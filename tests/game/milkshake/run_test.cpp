// The game binary, headless, straight into the milkshake: the glass fills, a
// scripted tilt lays it on its side until more than 90 drops have spilled, and
// the glass is filled again. The screenshots' glass shows it: full, then with
// much less milkshake, then full again.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Milkshake-pink pixels inside the glass (above its face) of a 1280 x 720 screenshot; -1 when unreadable.
int pinkInTheGlass(const fs::path& png) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (!loaded) return -1;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return -1;
  int n = 0;
  // World x -1.5..1.5, y -1.5..1 through the camera of size 6.22.
  for (int y = 302; y < 447; ++y)
    for (int x = 553; x < 727; ++x) {
      const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
      if (p[0] > 235 && p[1] > 130 && p[1] < 185 && p[2] > 180 && p[2] < 225) ++n;
    }
  SDL_FreeSurface(rgba);
  return n;
}

TEST(MilkRun, ASpillOfMoreThan90DropsRefillsTheGlass) {
  fs::path dir = testFolder("vb-milk");
  auto shot = [&](const char* t, const char* name) {
    return std::string(t) + " screenshot " + (dir / name).string() + "\n";
  };
  std::ofstream(dir / "script.txt") << shot("2.9", "full.png") << "3.0 tilt -1 0 0\n"
                                    << "4.5 tilt 0 -1 0\n"
                                    << shot("5.6", "spilled.png") << shot("11.8", "again.png");
  GameRun r = runGame("--headless --seconds 12 --seed 2 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/milkshake.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "script.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  EXPECT_EQ(count(r.output, "milkshake: spilled"), 1) << r.output;
  const int full = pinkInTheGlass(dir / "full.png"), spilled = pinkInTheGlass(dir / "spilled.png"),
            again = pinkInTheGlass(dir / "again.png");
  ASSERT_GT(full, 0);
  EXPECT_LT(spilled, full * 3 / 4) << full << " pink pixels full, " << spilled << " after the spill";
  EXPECT_GT(again, full * 9 / 10) << full << " pink pixels full, " << again << " after the refill";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
