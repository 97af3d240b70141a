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
  // One finger sweeps the pug from side to side (screen fractions 0.2 to 0.8) for the whole minute;
  // a second finger presses where the play-again button is, every two seconds (the pug follows the
  // first finger only, and the button is there only on the game-over card).
  double t = 1, x = 0.5, step = 0.012;
  script << t << " down 1 0.5 0.8\n";
  while (t < 60) {
    t += 0.05;
    x += step;
    if (x > 0.8 || x < 0.2) {
      step = -step;
      x += 2 * step;
    }
    script << t << " move 1 " << x << " 0.8\n";
  }
  for (int s = 2; s < 60; s += 2) script << s + 0.025 << " tap 0.5 0.608\n";
  script.close();

  GameRun r = runGame("--headless --renderer null --seconds 60 --seed 4 --strict --minigame " +
                      std::to_string(catalogueSlot("templates/minigames/catchingpug.json")) + " --data-dir \"" +
                      (dir / "data").string() + "\" --script \"" + (dir / "play.txt").string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;

  // Some game scored before its third lost heart ended it, and the card's button started the next.
  const std::string& out = r.output;
  const std::string over = "game over, points ";
  bool scoredGameEnded = false;
  for (std::size_t at = out.find(over); at != std::string::npos && !scoredGameEnded; at = out.find(over, at + 1)) {
    const bool scored = out[at + over.size()] != '0';
    const std::size_t previous = out.rfind("new game", at);
    const std::size_t third = out.rfind("lost heart 3", at);
    scoredGameEnded =
        scored && third != std::string::npos && third > previous && after(out, "new game", at) != std::string::npos;
  }
  EXPECT_TRUE(scoredGameEnded) << out;
  EXPECT_NE(out.find("caught a toy, points 1"), std::string::npos) << out;
  EXPECT_EQ(out.find("lost heart 4"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
