// The game binary, headless: scripted taps on menu icons open their minigames
// behind the 3.3 s cover, and Back brings the menu back for the next tap.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/game_binary.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

class MenuRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-menu"); }
  void TearDown() override { fs::remove_all(dir); }
  // Runs the game; its exit status, with everything it printed in `output`.
  int run(const std::string& args, std::string& output) {
    GameRun r = runGame(args);
    output += r.output;
    return r.status;
  }
  std::string path(const std::string& file) const { return "\"" + (dir / file).string() + "\""; }
  fs::path dir;
};

TEST_F(MenuRunTest, TappedIconsOpenTheirMinigamesAndBackReturnsForTheNext) {
  // Paint (second row, second icon) and the fairy (second row, fourth icon) at the
  // menu's rest position. Each press plays 0.5 s, then 3.3 s under the cover: in
  // at 9.8 s and 19.8 s. Back leaves 0.3 s after the key, at 14.3 s and 24.3 s.
  std::ofstream(dir / "taps.txt") << "6.0 tap 0.356 0.528\n"
                                     "14.0 key escape\n"
                                     "16.0 tap 0.644 0.528\n"
                                     "24.0 key escape\n";
  std::string output;
  int status = run("--headless --renderer null --seconds 25 --strict --data-dir " + path("data") + " --script " +
                       path("taps.txt") + " --events-out " + path("events.jsonl"),
                   output);
  ASSERT_EQ(status, 0) << output;
  std::vector<nlohmann::json> left;
  std::ifstream in(dir / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.value("name", "") == "minigame") left.push_back(j["params"]);
  }
  ASSERT_EQ(left.size(), 2u) << output;
  EXPECT_EQ(left[0], nlohmann::json::parse(R"({"name":"paint","time-paint":4})"));
  EXPECT_EQ(left[1], nlohmann::json::parse(R"({"name":"fairy","time-fairy":4})"));
}

}  // namespace
}  // namespace vb::test
