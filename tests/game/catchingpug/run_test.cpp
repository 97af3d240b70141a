// The game binary, headless, straight into the catching pug: a finger sweeping
// the pug along the floor catches toys, the hearts run out once it stops, the
// game-over card shows the score and its button starts a new game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// Where `part` is found in `text` from `from` on; npos when it is not.
std::size_t after(const std::string& text, const std::string& part, std::size_t from) {
  return from == std::string::npos ? std::string::npos : text.find(part, from);
}

TEST(CatchingPugRun, CatchesScoreThreeMissesEndTheGameAndTheCardStartsANewOne) {
  fs::path dir = testFolder("vb-catchingpug");
  std::ofstream script(dir / "play.txt");
  // Sweeps the pug from side to side for 13 s (screen fractions 0.2 to 0.8), then lets it stand.
  double t = 1, x = 0.5, step = 0.012;
  script << t << " down 1 0.5 0.8\n";
  while (t < 14) {
    t += 0.05;
    x += step;
    if (x > 0.8 || x < 0.2) {
      step = -step;
      x += 2 * step;
    }
    script << t << " move 1 " << x << " 0.8\n";
  }
  script << t + 0.05 << " up 1 " << x << " 0.8\n";
  // The play-again button in the middle of the card, pressed once a second from 22 s.
  for (int s = 22; s < 28; ++s) script << s << " tap 0.5 0.608\n";
  script.close();

  GameRun r = runGame("--headless --renderer null --seconds 28 --seed 4 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/catchingpug.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "play.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;

  const std::string& out = r.output;
  std::size_t at = after(out, "new game", 0);
  at = after(out, "caught a toy, points 1", at);
  EXPECT_NE(at, std::string::npos) << "the sweeping pug caught a toy\n" << out;
  at = after(out, "lost heart 3", at);
  std::size_t over = after(out, "game over, points ", at);
  ASSERT_NE(over, std::string::npos) << "the third lost heart ended the game\n" << out;
  EXPECT_NE(out[over + std::string("game over, points ").size()], '0') << "with the catches on the card";
  EXPECT_EQ(out.find("lost heart 4"), std::string::npos);
  EXPECT_NE(after(out, "new game", over), std::string::npos) << "the card's button started a new game\n" << out;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
