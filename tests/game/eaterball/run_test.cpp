// The game binary, headless, straight into the eater ball: a child's drag of a
// food into the jelly's mouth changes the picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

int runGame(const std::string& args, std::string& output) {
  GameRun r = vb::test::runGame(args);
  output += r.output;
  return r.status;
}

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EaterRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-eater"); }
  void TearDown() override { fs::remove_all(dir); }
  // Runs slot 18 for 2.5 s with a script; true when it ended cleanly under --strict.
  bool run(const std::string& name, const std::string& script) {
    std::ofstream(dir / (name + ".txt")) << script;
    std::string output;
    int status =
        runGame("--headless --seconds 2.5 --seed 4 --strict --minigame " +
                    std::to_string(catalogueSlot("templates/minigames/eaterball.json")) + " --data-dir \"" +
                    (dir / ("data-" + name)).string() + "\" --script \"" + (dir / (name + ".txt")).string() + "\"",
                output);
    EXPECT_EQ(status, 0) << output;
    return status == 0;
  }
  fs::path dir;
};

TEST_F(EaterRunTest, FoodDraggedToTheMouthChangesTheScreenshotAgainstAnIdleRun) {
  // Screen fractions: the food appears at (0.55, 0.76), the mouth is at (0.5, 0.36).
  const std::string shots = "0.5 screenshot " + (dir / "NAME-before.png").string() + "\n2.3 screenshot " +
                            (dir / "NAME-after.png").string() + "\n";
  auto with = [&](const std::string& name) {
    std::string s = shots;
    for (std::size_t at; (at = s.find("NAME")) != std::string::npos;) s.replace(at, 4, name);
    return s;
  };
  ASSERT_TRUE(run("idle", with("idle")));
  ASSERT_TRUE(run(
      "fed", with("fed") + "1.0 down 1 0.5475 0.765\n1.1 move 1 0.53 0.6\n1.2 move 1 0.5 0.36\n1.4 up 1 0.5 0.36\n"));
  std::string idleBefore = bytes(dir / "idle-before.png"), fedBefore = bytes(dir / "fed-before.png");
  std::string idleAfter = bytes(dir / "idle-after.png"), fedAfter = bytes(dir / "fed-after.png");
  ASSERT_FALSE(idleBefore.empty());
  ASSERT_FALSE(fedAfter.empty());
  EXPECT_EQ(idleBefore, fedBefore) << "the same start before any touch";
  EXPECT_NE(fedBefore, fedAfter) << "the touches changed the picture";
  EXPECT_NE(idleAfter, fedAfter) << "and not only the jelly's own idle motion";
}

}  // namespace
}  // namespace vb::test
