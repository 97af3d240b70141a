// Funnel trackers: each step once per device and only in order, progress kept in the settings.
#include "game/model/analytics/analytics_sequence.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/analytics.h"
#include "engine/platform/settings_store.h"

namespace vb::test {
namespace {

using Model::AnalyticsSequence;

class AnalyticsSequenceTest : public ::testing::Test {
 protected:
  // The settings store and the recent-event list are shared by the whole process, so both are
  // cleared on either side of each test.
  AnalyticsSequenceTest() {
    SettingsStore::global().useMemory();
    Analytics::clearRecent();
  }
  ~AnalyticsSequenceTest() override {
    SettingsStore::global().useMemory();
    Analytics::clearRecent();
  }
  // The steps sent since the last call, as "event:key=step".
  static std::vector<std::string> sent() {
    std::vector<std::string> out;
    for (const auto& e : Analytics::recent()) {
      // Each logged line is JSON whose parameters sit under "params". A value that is not a string
      // makes get throw, which fails the test.
      auto params = nlohmann::json::parse(e.line)["params"];
      for (const auto& [k, v] : params.items()) out.push_back(e.name + ":" + k + "=" + v.get<std::string>());
    }
    Analytics::clearRecent();
    return out;
  }
};

TEST_F(AnalyticsSequenceTest, StepsAreReportedOnceAndOnlyInOrder) {
  AnalyticsSequence tutorial("tutorial", "tutorial_step");
  EXPECT_EQ(tutorial.state, -1);
  tutorial.setEvents({"a", "b", "c"});
  struct Step {
    const char* reached;
    std::vector<std::string> sends;
  };
  // State starts at -1, so "b" is refused as it is not next. "a" moves it to 0, a second "a" and
  // the unknown "x" send nothing, and "b" moves it to 1.
  for (const Step& s : {Step{"b", {}}, Step{"a", {"tutorial:tutorial_step=a"}}, Step{"a", {}}, Step{"x", {}},
                        Step{"b", {"tutorial:tutorial_step=b"}}}) {
    tutorial.saveNextEvent(std::string(s.reached));
    EXPECT_EQ(sent(), s.sends) << "reaching " << s.reached;
  }
  EXPECT_EQ(tutorial.state, 1);
  EXPECT_EQ(SettingsStore::global().getInt("tutorial_step", -1), 1);

  // With three steps and state 1, position 3 is just past the last index, -1 is before the first,
  // and 1 has been reported.
  for (std::int16_t position : {std::int16_t{3}, std::int16_t{-1}, std::int16_t{1}}) tutorial.saveNextEvent(position);
  EXPECT_TRUE(sent().empty()) << "positions outside the steps or already reported";

  // The next launch goes on from the stored progress.
  AnalyticsSequence again("tutorial", "tutorial_step");
  again.setEvents({"a", "b", "c"});
  EXPECT_EQ(again.state, 1);
  again.saveNextEvent(std::string("a"));
  again.saveNextEvent(std::string("c"));
  EXPECT_EQ(sent(), std::vector<std::string>{"tutorial:tutorial_step=c"});
}

TEST_F(AnalyticsSequenceTest, ARepeatedNameReportsEveryStepItNames) {
  AnalyticsSequence repeated("funnel", "funnel_step");
  repeated.setEvents({"a", "a", "b"});
  // One call matches index 0 and then index 1, so it sends twice and stops before "b" with state
  // 1.
  repeated.saveNextEvent(std::string("a"));
  EXPECT_EQ(sent(), (std::vector<std::string>{"funnel:funnel_step=a", "funnel:funnel_step=a"}));
  EXPECT_EQ(repeated.state, 1);
}

TEST_F(AnalyticsSequenceTest, AStoredProgressOutOfRangeStartsAgain) {
  // Positions are 16-bit and 70000 does not fit; simply cut down it would become 4464. The
  // constructor falls back to -1, before any steps are set.
  SettingsStore::global().setInt("funnel_step", 70000);
  AnalyticsSequence s("funnel", "funnel_step");
  EXPECT_EQ(s.state, -1);
}

}  // namespace
}  // namespace vb::test
