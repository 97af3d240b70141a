// The analytics component: one per run, the menu settings reset at launch, the
// play time of a minigame scene, and the session report on the way to the
// background or at quit, also through the client to a local collector.
#include <atomic>
#include <nlohmann/json.hpp>

#include "engine/platform/analytics/collector_client.h"
#include "tests/game/analytics_fixture.h"
#include "tests/support/loopback_server.h"

namespace vb::test {
namespace {

using Model::ZumtekoAnalytics;

class AnalyticsSessionTest : public AnalyticsFixture {
 protected:
  ZumtekoAnalytics* create(const std::string& name = "[ZumtekoAnalytics]") {
    return world.createObject(name)->addComponent<ZumtekoAnalytics>();
  }
  // Filters by name, since the recording client keeps every event logged and not just the session
  // reports.
  std::vector<RecordingClient::Logged> sessions() const {
    std::vector<RecordingClient::Logged> out;
    for (const auto& e : logged)
      if (e.name == "session") out.push_back(e);
    return out;
  }
};

TEST_F(AnalyticsSessionTest, TheFirstComponentResetsTheMenuSettingsAndLaterOnesRemoveThemselves) {
  SettingsStore& settings = SettingsStore::global();
  settings.setFloat("MenuYPos", 312.5f);
  settings.setInt("ScrolledMenu", 1);
  settings.setInt("PlayedMinigames", 3);
  Object* object = world.createObject("[ZumtekoAnalytics]");
  // Kept inactive so that productName is set before the component is created. Its menu tag is
  // built from that name at activation: "Vel Brooke Kids" becomes "velbrookekids", lower case and
  // without spaces.
  object->setActive(false);
  auto* first = object->addComponent<ZumtekoAnalytics>();
  first->productName = "Vel Brooke Kids";
  object->setActive(true);
  EXPECT_EQ(first->menu_orden_tag, "menu_order_velbrookekids");
  // Checked before any frame runs, so the reset has to happen at activation. The fallback of -1
  // tells a stored 0 from a missing key.
  EXPECT_EQ(settings.getFloat("MenuYPos", -1), 0.0f);
  EXPECT_EQ(settings.getInt("ScrolledMenu", -1), 0);
  EXPECT_EQ(settings.getInt("PlayedMinigames", -1), 0);
  frames(1);
  EXPECT_EQ(ZumtekoAnalytics::instance, first);

  // A non-zero count that a second reset would wipe. The handle turns false once the object is
  // destroyed, where a plain pointer would dangle.
  settings.setInt("PlayedMinigames", 2);
  Handle<Object> copy(world.createObject("copy"));
  copy->addComponent<ZumtekoAnalytics>();
  frames(1);
  EXPECT_FALSE(copy) << "a later copy destroys its own object";
  EXPECT_EQ(settings.getInt("PlayedMinigames", -1), 2) << "the settings are reset once per launch";
  EXPECT_EQ(ZumtekoAnalytics::instance, first);
}

TEST_F(AnalyticsSessionTest, AFreedWorldLeavesNoInstanceBehind) {
  {
    World other;
    other.createObject("[ZumtekoAnalytics]")->addComponent<ZumtekoAnalytics>();
    other.runFrame(1 / 60.0f);
    ASSERT_NE(ZumtekoAnalytics::instance, nullptr);
  }
  // The static pointer has to be cleared along with its world, and without an instance the
  // frequency falls back to its default of 4.
  EXPECT_EQ(ZumtekoAnalytics::instance, nullptr);
  EXPECT_EQ(ZumtekoAnalytics::interstitialFrequency(), 4);
}

TEST_F(AnalyticsSessionTest, TheSessionGoesOutOnTheWayToTheBackgroundAndAtQuitOnce) {
  ZumtekoAnalytics* analytics = create();
  // Sixty frames of 1/60 s make about one second, hence the lower bound of 0.9 on the reported
  // time.
  frames(60);
  analytics->interstitialCount = 2;

  world.notifyPause(true);
  world.notifyQuit();  // killed in the background: nothing more to send
  auto sent = sessions();
  ASSERT_EQ(sent.size(), 1u);
  const auto& params = sent[0].params;
  // The parameters are checked by position, so their order matters as well as their types:
  // std::get throws if the time is not a double or a count is not a long long.
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[0].name, "time");
  EXPECT_NEAR(std::get<double>(params[0].value), world.time().time, 1e-9);
  EXPECT_GT(std::get<double>(params[0].value), 0.9);
  EXPECT_EQ(params[1].name, "interstitial-count");
  EXPECT_EQ(std::get<long long>(params[1].value), 2);
  EXPECT_EQ(params[2].name, "played-count");
  EXPECT_EQ(std::get<long long>(params[2].value), 0);

  // Returning to the foreground arms the report again, so this quit adds a second session where
  // the quit after the pause added none.
  world.notifyPause(false);
  frames(1);
  world.notifyQuit();
  EXPECT_EQ(sessions().size(), 2u) << "back in the foreground, quitting reports again";
}

TEST_F(AnalyticsSessionTest, SavePlayedTimeReportsTheWholeSecondsOfTheMinigameScene) {
  ZumtekoAnalytics* analytics = create();
  analytics->SavePlayedTime();  // nothing is being played yet
  EXPECT_TRUE(Analytics::recent().empty());

  // The scene starts at 1.5 s and the loop stops just past 13.2 s, which makes about 11.7 s
  // played. The report says 11, so the time is cut to whole seconds; rounding would give 12.
  analytics->SetPlayingGame("MgPrincessCall", 1.5f);
  while (world.time().time < 13.2) frames(1);
  analytics->SavePlayedTime();
  auto recent = Analytics::recent();
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0].source, "module");
  EXPECT_EQ(recent[0].name, "minigame");
  EXPECT_EQ(nlohmann::json::parse(recent[0].line)["params"],
            nlohmann::json::parse(R"({"name": "MgPrincessCall", "time-MgPrincessCall": 11})"));
}

TEST_F(AnalyticsSessionTest, TheSessionReachesALocalCollector) {
  // Atomic because the server's handler counts on a thread other than the test's.
  std::atomic<int> posts{0};
  LoopbackServer collector([&](const std::string& path) {
    if (path == "/collect") ++posts;
    return HttpReply{200, ""};
  });
  CollectorOptions options;
  options.url = collector.host() + "/collect";
  auto client = std::make_unique<CollectorClient>(Web::global(), options);
  // The global slot takes ownership of the client, so this pointer is only good until another
  // client is set there.
  CollectorClient* queue = client.get();
  AnalyticsClient::setGlobal(std::move(client));
  world.addSystem<AnalyticsClientSystem>();

  ZumtekoAnalytics* analytics = create();
  frames(2);
  // An empty queue is not enough, as a post may still be in flight. The 600-round limit makes a
  // stuck client fail the checks below instead of hanging the test.
  auto sendAll = [&] {
    for (int i = 0; i < 600 && (queue->queued() > 0 || queue->sending()); ++i) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };
  analytics->PushCustonEvent("intertitial_5", {{"intertitial_5", 1LL}});
  sendAll();
  EXPECT_EQ(posts, 1);
  // Going to the background sends the session at once, not after the batch interval.
  world.notifyPause(true);
  // No frame has run since the pause, so the session is still queued; the frames in sendAll then
  // carry it out as the second post.
  EXPECT_EQ(queue->queued(), 1u);
  sendAll();
  EXPECT_EQ(queue->queued(), 0u);
  EXPECT_EQ(posts, 2);
  // World time never reached one batch interval, so the second post cannot be put down to the
  // interval running out.
  EXPECT_LT(world.time().time, queue->options().sendInterval);
}

}  // namespace
}  // namespace vb::test
