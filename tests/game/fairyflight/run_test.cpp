// The game binary, headless, straight into the fairy flight: a flick up from
// the cord's grip launches the fairy through the stars, she lands back on the
// launcher, and the exit button fades back to the menu (the play-time report
// says so).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

TEST(FairyFlightRun, ALaunchCollectsStarsLandsAndTheExitButtonGoesBackToTheMenu) {
  fs::path dir = testFolder("vb-fairy");
  // The grip at screen fractions (0.613, 0.793), flicked up; the exit button in the top-right corner.
  std::ofstream(dir / "fly.txt") << "1.0 down 1 0.613 0.793\n1.05 move 1 0.613 0.6\n1.1 up 1 0.613 0.45\n"
                                    "7.5 tap 0.942 0.103\n";
  GameRun r = runGame("--headless --renderer null --seconds 8.5 --seed 3 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/fairyflight.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --events-out \"" + (dir / "events.txt").string() +
                      "\" --script \"" + (dir / "fly.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  const std::size_t launch = r.output.find("launch, force 1050");
  ASSERT_NE(launch, std::string::npos) << r.output;
  const std::size_t landed = r.output.find("landed", launch);
  ASSERT_NE(landed, std::string::npos) << "she lands\n" << r.output;
  EXPECT_GE(count(r.output.substr(launch, landed - launch), "collected"), 5) << r.output;

  std::ifstream in(dir / "events.txt");
  const std::string events{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(events.find(R"("name":"minigame","params":{"name":"fairy")"), std::string::npos) << "back in the menu\n"
                                                                                             << events;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
