/*
 * Checks that analytics events are written as one JSON object per line and that the latest ones
 * stay readable in memory. Events enter through customEvent or record. They are then read back
 * either from the events file, parsed by readLines, or from the recent list. The file, the limit
 * and the list belong to Analytics itself rather than to an object, so the fixture resets them
 * around its tests.
 */
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "tests/platform/temp_folder.h"

namespace vb::test {
namespace {

std::vector<nlohmann::json> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<nlohmann::json> out;
  // parse throws on a line that is not complete JSON, so a broken line fails the test here.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override { Analytics::clearRecent(); }
  // The second test lowers the limit to 3, which would carry over into later tests if it were not
  // set back.
  void TearDown() override {
    Analytics::setEventsFile({});
    Analytics::setRecentLimit(256);
    Analytics::clearRecent();
  }
  TempFolder dir;
};

TEST_F(AnalyticsTest, EveryEventIsOneJsonLineWithTypedValues) {
  std::string file = dir / "events.jsonl";
  ASSERT_TRUE(Analytics::setEventsFile(file));
  World world;
  for (int i = 0; i < 30; ++i) world.runFrame(0.5f);
  Analytics::customEvent("minigame", {{"name", std::string("puzzle")}, {"time-puzzle", 41}});
  Analytics::customEvent("funnel", {{"ratio", 0.1f}, {"first", true}, {"quote", std::string("a \"b\"\n")}});
  Analytics::record("service", "session", {{"time", 12.25}, {"played-count", 4}});

  // The events file is still open at this point, so an event has to reach the disk without waiting
  // for a close.
  auto lines = readLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["source"], "module");
  EXPECT_EQ(lines[0]["name"], "minigame");
  EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"name", "puzzle"}, {"time-puzzle", 41}}));
  // The first frame is at 0, so the 30th is at 29 * 0.5 = 14.5.
  EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 14.5);  // game seconds at the 30th frame
  EXPECT_TRUE(lines[1]["params"]["first"].is_boolean());
  // Indexing a non-const JSON object with an absent key gives null, so this shows that no
  // parameter of the first event carried over into the second.
  EXPECT_TRUE(lines[1]["params"]["time-puzzle"].is_null());
  EXPECT_EQ(lines[1]["params"]["quote"], "a \"b\"\n");
  EXPECT_EQ(lines[2]["source"], "service");
  EXPECT_EQ(lines[2]["params"]["played-count"], 4);
  // A float is written as its shortest decimal, not as the double next to it.
  EXPECT_NE(Analytics::recent()[1].line.find("\"ratio\":0.1"), std::string::npos) << Analytics::recent()[1].line;

  // Appends across reopenings, as a second run with the same --events-out would.
  ASSERT_TRUE(Analytics::setEventsFile(file));
  Analytics::customEvent("zumtekoAds", {{"moreApps", std::string("app")}});
  EXPECT_EQ(readLines(file).size(), 4u);
}

TEST_F(AnalyticsTest, WithoutAFileTheLastEventsAreKept) {
  Analytics::setRecentLimit(3);
  // With a limit of 3, e0 and e1 drop out and e2, e3, e4 remain, oldest first.
  for (int i = 0; i < 5; ++i) Analytics::customEvent("e" + std::to_string(i), {{"i", i}});
  auto recent = Analytics::recent();
  ASSERT_EQ(recent.size(), 3u);
  EXPECT_EQ(recent[0].name, "e2");
  EXPECT_EQ(recent[2].name, "e4");
  EXPECT_EQ(nlohmann::json::parse(recent[2].line)["params"]["i"], 4);

  LevelLogCapture errors;
  // An event without a name is refused with one error line and does not enter the recent list, so
  // e4 stays last.
  Analytics::customEvent("", {});
  EXPECT_EQ(errors.lines().size(), 1u);
  EXPECT_EQ(Analytics::recent().back().name, "e4");
  EXPECT_FALSE(Analytics::setEventsFile(dir / "no/such/folder/events.jsonl"));
}

}  // namespace
}  // namespace vb::test
