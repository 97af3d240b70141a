// The game binary, headless, straight into the hammer: the nails of the first
// board, read from its log line, are hammered in three strokes each, and the
// fresh board is laid out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tests/support/game_binary.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// The main camera's view at 1280 x 720 (orthographic size 6.22), world units.
constexpr float kHalfHeight = 6.22f;
constexpr float kHalfWidth = kHalfHeight * 1280 / 720;

std::string args(const fs::path& dir, const std::string& name, float seconds) {
  return "--headless --seconds " + std::to_string(seconds) + " --seed 9 --strict --minigame " +
         std::to_string(catalogueSlot("templates/minigames/hammer.json")) + " --data-dir \"" +
         (dir / ("data-" + name)).string() + "\"";
}

std::vector<Vec2> boardNails(const std::string& output, int board) {
  std::vector<Vec2> out;
  std::smatch line;
  if (!std::regex_search(output, line, std::regex("board " + std::to_string(board) + ": \\d+ nails at([^\\n]*)")))
    return out;
  const std::string list = line[1];
  std::regex point("\\((-?[0-9.]+), (-?[0-9.]+)\\)");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), point); it != std::sregex_iterator(); ++it)
    out.push_back({std::stof((*it)[1]), std::stof((*it)[2])});
  return out;
}

TEST(HammerRun, EveryNailHammeredInBringsAFreshBoard) {
  const fs::path dir = testFolder("vb-hammer");
  GameRun first = runGame(args(dir, "look", 0.5f));
  ASSERT_EQ(first.status, 0) << first.output;
  const std::vector<Vec2> nails = boardNails(first.output, 0);
  ASSERT_GE(nails.size(), 3u) << first.output;
  ASSERT_LE(nails.size(), 7u);

  // The same seed lays out the same board; three taps on each nail's head, one stroke apart.
  std::ofstream script(dir / "hammer.txt");
  float t = 0.5f;
  for (const Vec2& nail : nails)
    for (int stroke = 0; stroke < 3; ++stroke, t += 0.6f)
      script << t << " tap " << 0.5f + nail.x / (2 * kHalfWidth) << " " << 0.5f - (nail.y + 0.45f) / (2 * kHalfHeight)
             << "\n";
  script.close();
  GameRun play = runGame(args(dir, "play", t + 3) + " --script \"" + (dir / "hammer.txt").string() + "\"");
  ASSERT_EQ(play.status, 0) << play.output;
  EXPECT_EQ(play.output.find("error"), std::string::npos) << play.output;
  EXPECT_EQ(boardNails(play.output, 0).size(), nails.size()) << "the same first board";
  EXPECT_NE(play.output.find("vibrate 50 ms"), std::string::npos) << "the strokes landed";
  const std::vector<Vec2> fresh = boardNails(play.output, 1);
  EXPECT_GE(fresh.size(), 3u) << "the second board was laid out:\n" << play.output;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vb::test
