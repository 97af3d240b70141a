// The game binary, headless: starting in a slot, leaving it with Back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/settings_store.h"
#include "tests/support/game_binary.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

class HubRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testFolder("vb-hub"); }
  void TearDown() override { fs::remove_all(dir); }
  // The quotes keep a folder name with spaces together as one argument on the command line.
  std::string path(const std::string& file) const { return "\"" + (dir / file).string() + "\""; }
  std::vector<nlohmann::json> events(const std::string& file, const std::string& name) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / file);
    for (std::string line; std::getline(in, line);) {
      // Parsing without exceptions turns a line that is not JSON into a discarded value, which is
      // skipped instead of ending the test.
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("name", "") == name) out.push_back(j);
    }
    return out;
  }
  fs::path dir;
};

// The time is cut down and not rounded, so 41.7 s is reported as 41. Running for 43 s leaves room
// for the switch before the game ends.
TEST_F(HubRunTest, BackFromThePuzzleReportsTheWholeSecondsPlayed) {
  // Back at 41.4 s; the faded switch leaves the puzzle 0.3 s later, at 41.7 s.
  std::ofstream(dir / "back.txt") << "41.4 key escape\n";
  GameRun r = runGame("--headless --renderer null --seconds 43 --minigame 6 --strict --data-dir " + path("data") +
                      " --script " + path("back.txt") + " --events-out " + path("events.jsonl"));
  ASSERT_EQ(r.status, 0) << r.output;
  auto found = events("events.jsonl", "minigame");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["params"], nlohmann::json::parse(R"({"name":"puzzle","time-puzzle":41})"));
}

// The bad index must not stop the game: it still runs its frames and exits with 0.
TEST_F(HubRunTest, MinigameOutsideTheCatalogueIsOneErrorLine) {
  GameRun r = runGame("--headless --renderer null --frames 5 --minigame 40 --data-dir " + path("data"));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("no minigame at index 40"), std::string::npos) << r.output;
}

TEST_F(HubRunTest, LangChoosesTheLanguageOfAFreshDataFolderOnly) {
  struct Case {
    const char* first;
    const char* second;
    int kept;
  };
  for (Case c : {Case{"pt", "en", 2}, Case{"es", "pt", 1}, Case{"en", "es", 0}}) {
    // Each case needs a folder without settings. The two runs inside the case then share it, so
    // the second language meets a choice that is already stored and must not replace it.
    fs::remove_all(dir / "data");
    for (const char* lang : {c.first, c.second}) {
      GameRun r = runGame(std::string("--headless --renderer null --frames 2 --minigame 0 --lang ") + lang +
                          " --data-dir " + path("data"));
      ASSERT_EQ(r.status, 0) << r.output;
    }
    SettingsStore store;
    ASSERT_TRUE(store.openFile((dir / "data" / "settings.db").string()));
    // The default of -1 keeps a missing entry apart from English, which is stored as 0.
    EXPECT_EQ(store.getInt("LENGUAGE", -1), c.kept) << c.first << " then " << c.second;
  }
}

}  // namespace
}  // namespace vb::test
