// Remote tuning from a local server: values arrive on the client's worker thread
// and are applied on the main thread; failures and hostile values keep the defaults.
#include <mutex>

#include "game/model/ads/admob.h"
#include "tests/game/analytics_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/loopback_server.h"

namespace vb::test {
namespace {

using Model::RemoteConfig;
using Model::ZumtekoAnalytics;

constexpr const char* kSecondsKey = "SECONDS_INTERSTITIAL_VEL_BROOKE1";
constexpr const char* kEnterKey = "SHOW_INTERSTITIAL_WHEN_ENTER_TO_GAME_VELBROOKE1";

// Serves one JSON body (or a status) at /config.json.
class ConfigServer {
 public:
  // The handler locks the same mutex as serve(), so a request sees the old reply or the new one
  // whole, never a status paired with the wrong body.
  ConfigServer()
      : server_([this](const std::string& path) {
          std::lock_guard lock(mutex_);
          return path == "/config.json" ? reply_ : HttpReply{404, ""};
        }) {}
  void serve(int status, std::string body) {
    std::lock_guard lock(mutex_);
    reply_ = {status, std::move(body)};
  }
  std::string url() const { return server_.host() + "/config.json"; }

 private:
  std::mutex mutex_;
  HttpReply reply_{200, "{}"};
  // Declared last on purpose: members are destroyed in reverse order, so the server goes before
  // the mutex and the reply its handler uses.
  LoopbackServer server_;
};

class AnalyticsRemoteTest : public AnalyticsFixture {
 protected:
  // The analytics component and the remote-config reader, as the main scene has them.
  void createReaders() {
    // Needs useRemote() first, because the fetch goes to whichever client is global when the
    // components start. The listener is added before the frame runs, so no applied round can be
    // missed by the counter.
    Object* o = world.createObject("[ZumtekoAnalytics]");
    analytics = o->addComponent<ZumtekoAnalytics>();
    reader = world.createObject("[RemoteConfig]")->addComponent<RemoteConfig>();
    RemoteConfig::onValuesApplied.add(ListenerId{this, "applied"}, [this] { ++applied; });
    frames(1);  // starts the analytics component, which fetches
  }

  // Destroyed before the base fixture's destructor lets go of the client, so each test waits for
  // its fetches before it ends.
  ConfigServer server;
  ZumtekoAnalytics* analytics = nullptr;
  RemoteConfig* reader = nullptr;
  int applied = 0;
};

TEST_F(AnalyticsRemoteTest, RemoteValuesArriveAndAreAppliedOnTheMainThread) {
  server.serve(200, R"({"interstitial_freq": 2, "menu_order_velbrooke": "MgPrincessCall, MgHiddenCat,3",
                        "SECONDS_INTERSTITIAL_VEL_BROOKE1": "30",
                        "SHOW_INTERSTITIAL_WHEN_ENTER_TO_GAME_VELBROOKE1": "1"})");
  useRemote(server.url());
  createReaders();
  waitForFetches();
  // The results wait in the main thread's queue until the next frame.
  EXPECT_GE(MainThreadQueue::global().pending(), 2u);
  // The fetches are complete here, yet the defaults 4, 50 and 0 must still stand. A value that had
  // already changed would mean it was written from the worker thread.
  EXPECT_EQ(analytics->_interstitial_freq, 4);
  EXPECT_EQ(reader->VALUE_SECONDS_INTERSTITIAL, 50);
  EXPECT_EQ(RemoteConfig::VALUE_SHOW_INTERSTITIAL_WHEN_ENTER, 0);
  EXPECT_EQ(applied, 0);

  frames(1);
  EXPECT_EQ(analytics->_interstitial_freq, 2);
  EXPECT_EQ(ZumtekoAnalytics::interstitialFrequency(), 2);
  // The body has a space after the first comma and a bare number as its last entry. The space is
  // trimmed and "3" is kept as an entry, and the stored string is the list joined again without
  // spaces.
  EXPECT_EQ(analytics->menuOrder(), (std::vector<std::string>{"MgPrincessCall", "MgHiddenCat", "3"}));
  EXPECT_EQ(analytics->_menu_order, "MgPrincessCall,MgHiddenCat,3");
  EXPECT_EQ(reader->VALUE_SECONDS_INTERSTITIAL, 30);
  EXPECT_EQ(RemoteConfig::secondsToShow(), 30);
  // The spacing lives in three places: the reader's own field, the static accessor and the ad
  // code's copy. All three have to move from 50 to 30 together.
  EXPECT_EQ(Model::Admob::secondsToShow, 30);
  EXPECT_EQ(RemoteConfig::VALUE_SHOW_INTERSTITIAL_WHEN_ENTER, 1);
  EXPECT_EQ(applied, 1);
}

TEST_F(AnalyticsRemoteTest, AFailingServerKeepsTheDefaults) {
  // The error reply carries usable values, so defaults that stay at 4 and 50 show that the status
  // alone rejects it.
  server.serve(500, R"({"interstitial_freq": 2, "SECONDS_INTERSTITIAL_VEL_BROOKE1": "30"})");
  useRemote(server.url());
  createReaders();
  waitForFetches();
  frames(2);
  EXPECT_EQ(analytics->_interstitial_freq, 4);
  EXPECT_EQ(analytics->_menu_order, ZumtekoAnalytics::DEFAULT_MENU_ORDER);
  EXPECT_EQ(analytics->menuOrder().size(), 20u);
  EXPECT_EQ(reader->VALUE_SECONDS_INTERSTITIAL, 50);
  EXPECT_EQ(RemoteConfig::secondsToShow(), 50);
  EXPECT_EQ(applied, 0);
  // The registered defaults are what the client serves.
  EXPECT_EQ(remote->getValue("interstitial_freq").asNumber(), 4.0);
  EXPECT_EQ(remote->getValue("menu_order_velbrooke").asString(), ZumtekoAnalytics::DEFAULT_MENU_ORDER);
}

TEST_F(AnalyticsRemoteTest, HostileValuesKeepTheDefaultsWithAWarningNamingTheKey) {
  struct Case {
    const char* body;  // members added to a good set of values
    const char* key;   // the key the warning names
    float freq;
    int seconds;
    int enter;
    std::size_t menuEntries;
  };
  // The good set gives frequency 3, spacing 30, switch 1 and 2 menu entries, and the defaults are
  // 4, 50, 0 and 20. Each row spoils one key, so exactly one column shows its default while the
  // other three show the good value. For example, a spacing of "30s" gives 3, 50, 1, 2: it is not
  // read as 30, and it does not drag the other keys down.
  const Case cases[] = {
      {R"("interstitial_freq": 0)", "interstitial_freq", 4, 30, 1, 2},
      {R"("interstitial_freq": -3)", "interstitial_freq", 4, 30, 1, 2},
      {R"("interstitial_freq": "lots")", "interstitial_freq", 4, 30, 1, 2},
      {R"("interstitial_freq": 2.5)", "interstitial_freq", 4, 30, 1, 2},
      {R"("interstitial_freq": 1e12)", "interstitial_freq", 4, 30, 1, 2},
      {R"("SECONDS_INTERSTITIAL_VEL_BROOKE1": "0")", kSecondsKey, 3, 50, 1, 2},
      {R"("SECONDS_INTERSTITIAL_VEL_BROOKE1": "-20")", kSecondsKey, 3, 50, 1, 2},
      {R"("SECONDS_INTERSTITIAL_VEL_BROOKE1": "30s")", kSecondsKey, 3, 50, 1, 2},
      {R"("SECONDS_INTERSTITIAL_VEL_BROOKE1": "99999999")", kSecondsKey, 3, 50, 1, 2},
      {R"("SECONDS_INTERSTITIAL_VEL_BROOKE1": null)", kSecondsKey, 3, 50, 1, 2},
      {R"("SHOW_INTERSTITIAL_WHEN_ENTER_TO_GAME_VELBROOKE1": "2")", kEnterKey, 3, 30, 0, 2},
      {R"("SHOW_INTERSTITIAL_WHEN_ENTER_TO_GAME_VELBROOKE1": "yes")", kEnterKey, 3, 30, 0, 2},
      {R"("menu_order_velbrooke": "MgA,,MgB")", "menu_order_velbrooke", 3, 30, 1, 20},
      {R"("menu_order_velbrooke": "MgA,MgA")", "menu_order_velbrooke", 3, 30, 1, 20},
      {R"("menu_order_velbrooke": "MgA,35")", "menu_order_velbrooke", 3, 30, 1, 20},
      {R"("menu_order_velbrooke": "MgA,../../x")", "menu_order_velbrooke", 3, 30, 1, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Good values first; the case's member replaces one of them.
    server.serve(200, std::string(R"({"interstitial_freq": 3, "menu_order_velbrooke": "MgA,MgB",
                                      "SECONDS_INTERSTITIAL_VEL_BROOKE1": "30",
                                      "SHOW_INTERSTITIAL_WHEN_ENTER_TO_GAME_VELBROOKE1": "1", )") +
                          c.body + "}");
    // The switch and the ad code's spacing are static, so without this a case could pass or fail
    // on what the previous one left. The log capture starts after the client is replaced, so that
    // it holds this case's lines only.
    resetStatics();
    useRemote(server.url());
    LogCapture warnings;
    {
      // Each case gets its own world, so its components are gone before the next case creates new
      // ones. That world needs its own queue system: the first frame starts the fetch, and the
      // second applies the results.
      World caseWorld;
      caseWorld.addSystem<MainThreadQueueSystem>();
      auto* a = caseWorld.createObject("[ZumtekoAnalytics]")->addComponent<ZumtekoAnalytics>();
      auto* r = caseWorld.createObject("[RemoteConfig]")->addComponent<RemoteConfig>();
      caseWorld.runFrame(1 / 60.0f);
      waitForFetches();
      caseWorld.runFrame(1 / 60.0f);
      EXPECT_EQ(a->_interstitial_freq, c.freq);
      EXPECT_EQ(a->menuOrder().size(), c.menuEntries);
      EXPECT_EQ(r->VALUE_SECONDS_INTERSTITIAL, c.seconds);
      EXPECT_EQ(RemoteConfig::secondsToShow(), static_cast<float>(c.seconds));
      EXPECT_EQ(Model::Admob::secondsToShow, static_cast<float>(c.seconds));
      EXPECT_EQ(RemoteConfig::VALUE_SHOW_INTERSTITIAL_WHEN_ENTER, c.enter);
    }
    // One warning from the reader (a member of the wrong type also gets one from the client).
    EXPECT_FALSE(warnings.lines.empty());
    // Every line has to name the spoiled key in quotes, so a complaint about one of the good
    // values fails the case too.
    for (const auto& line : warnings.lines)
      EXPECT_NE(line.find(std::string("'") + c.key + "'"), std::string::npos) << line;
  }
}

// A key the server leaves out is not an error: the frequency that did arrive is applied, and the
// other settings keep their defaults.
TEST_F(AnalyticsRemoteTest, AMissingSpacingKeepsFiftySecondsAndTheSwitchOff) {
  server.serve(200, R"({"interstitial_freq": 3})");
  useRemote(server.url());
  createReaders();
  waitForFetches();
  frames(1);
  EXPECT_EQ(analytics->_interstitial_freq, 3);
  EXPECT_EQ(reader->VALUE_SECONDS_INTERSTITIAL, 50);
  EXPECT_EQ(RemoteConfig::VALUE_SHOW_INTERSTITIAL_WHEN_ENTER, 0);
}

TEST_F(AnalyticsRemoteTest, AReaderDestroyedBeforeTheAnswerIsLeftAlone) {
  server.serve(200, R"({"SECONDS_INTERSTITIAL_VEL_BROOKE1": "30"})");
  useRemote(server.url());
  createReaders();
  // The fetch is already under way here. Flushing destroys the reader now, not at some later
  // frame, so the answer surely finds it gone. The reader pointer dangles from this point and must
  // not be used.
  reader->object().destroy();
  world.flushDestroys();
  waitForFetches();
  frames(1);
  // The frame delivered an answer holding a valid 30, so a spacing still at 50 and a count of 0
  // show it was dropped.
  EXPECT_EQ(RemoteConfig::secondsToShow(), 50);
  EXPECT_EQ(applied, 0);
}

}  // namespace
}  // namespace vb::test
