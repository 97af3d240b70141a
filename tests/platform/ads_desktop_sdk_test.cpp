// The desktop ads SDK: outcomes from its settings, events raised on its own
// thread once their latency has passed, what it puts on the screen, and its
// inventory file.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/ads/desktop_ads.h"
#include "engine/platform/deployment_settings.h"
#include "tests/platform/temp_folder.h"

namespace vb::test {
namespace {

// Tagged, so that ordinary loads do not raise the warning that
// AnUntaggedRequestIsServedButWarnedAbout counts.
AdRequest taggedRequest() {
  AdRequest request;
  request.tagForChildDirectedTreatment = true;
  return request;
}

// With a single interstitial the image shown is known beforehand, and the first banner load is
// expected to take b1.
HouseAds smallInventory() {
  HouseAds ads;
  ads.banners = {"ads/b1.svg", "ads/b2.svg"};
  ads.interstitials = {"ads/i1.svg"};
  ads.natives = {{"ads/icon.svg", "ads/choices.svg", "Head", "Body", "Maker", "Play"}};
  return ads;
}

// Time in these tests is the number passed to update(), not the wall clock, so a latency of one
// second costs no real waiting.
class DesktopAdsTest : public ::testing::Test {
 protected:
  DesktopAdsTest() { settings("{\"ads_desktop_latency_seconds\": 1}"); }
  // A failed ASSERT returns only from this helper; the test that called it goes on with the
  // failure recorded.
  void settings(const std::string& json) { ASSERT_TRUE(config.merge(json, "test")); }
  // A fresh SDK over the settings so far.
  DesktopAdsSdk& sdk() {
    // Built on first use, so a test can call settings() before its first sdk(). Later calls return
    // the same SDK, with its recorded requests and screen state.
    if (!sdk_) {
      sdk_.emplace(config);
      sdk_->setInventory(smallInventory());
    }
    return *sdk_;
  }

  // Declared before sdk_, so the settings are destroyed after the SDK that was built over them.
  DeploymentSettings config;
  std::optional<DesktopAdsSdk> sdk_;
};

// What one load of each kind ended in: "loaded" or the failure message.
struct Outcome {
  int events = 0;  // written on the SDK thread while the test waits in update()
  std::string result;
  bool onSdkThread = false;
  std::thread::id thread;
};

TEST_F(DesktopAdsTest, EventsArriveOnTheSdkThreadOnceTheLatencyHasPassed) {
  Outcome o;
  InterstitialListener listener;
  // The listener writes to o by reference from the SDK thread, so o has to outlive the ad's
  // pending events.
  listener.loaded = [&] {
    o.result = "loaded";
    o.onSdkThread = sdk().onSdkThread();
    o.thread = std::this_thread::get_id();
    ++o.events;
  };
  auto ad = sdk().createInterstitial("unit", listener);
  ad->load(taggedRequest());
  // The load was made before the clock first moved and its latency is 1, so it is pending at 0.5
  // and due at exactly 1.0.
  sdk().update(0.5);
  EXPECT_EQ(o.events, 0) << "raised before its latency";
  EXPECT_FALSE(ad->isLoaded());
  sdk().update(1.0);
  // update() waits for the SDK thread, so the event has been raised when it returns.
  ASSERT_EQ(o.events, 1);
  EXPECT_EQ(o.result, "loaded");
  EXPECT_TRUE(o.onSdkThread);
  EXPECT_NE(o.thread, std::this_thread::get_id());
  EXPECT_TRUE(ad->isLoaded());
  // The same query answers by calling thread: true inside the callback, false here on the test's
  // thread.
  EXPECT_FALSE(sdk().onSdkThread());
}

struct OutcomeCase {
  const char* name;
  const char* settings;
  const char* unit;
  bool emptyInventory;
  const char* expected;  // "loaded" or the failure message
};

// The fixture supplies the settings and the SDK, and WithParamInterface adds GetParam(), so each
// case starts from the same one-second latency.
class DesktopAdsOutcomeTest : public DesktopAdsTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(DesktopAdsOutcomeTest, EveryKindOfAdFollowsTheSettings) {
  const OutcomeCase& c = GetParam();
  // Merged over the fixture's latency and before the first sdk() call, so the SDK is built with
  // the case's settings and update(1) still reaches the due time.
  settings(c.settings);
  // sdk() installs the small inventory when it builds the SDK, so the empty one has to replace it
  // afterwards.
  if (c.emptyInventory) sdk().setInventory({});
  // Filled on the SDK thread without a lock; that works because the test reads it only after
  // update() has waited for that thread.
  std::vector<std::string> results;
  auto failed = [&](const std::string& m) { results.push_back(m); };
  auto loaded = [&] { results.push_back("loaded"); };

  auto banner = sdk().createBanner(c.unit, {320, 50}, AdPosition::TopRight, {loaded, failed});
  banner->load(taggedRequest());
  auto inter = sdk().createInterstitial(c.unit, {loaded, failed, {}, {}});
  inter->load(taggedRequest());
  NativeAdListener nativeListener{[&](std::shared_ptr<NativeAd> ad) { results.push_back(ad ? "loaded" : "null"); },
                                  failed};
  // The loader is not stored, yet its load is still expected to report.
  sdk().createNativeAdLoader(c.unit, nativeListener)->load(taggedRequest());
  sdk().update(1);
  // All three kinds have to end the same way, so the expected list is the case's outcome three
  // times over.
  EXPECT_EQ(results, std::vector<std::string>(3, c.expected));
  // Requests are recorded even when the load fails, so the count is 3 for "No fill" and "No ad
  // unit" too.
  EXPECT_EQ(sdk().requests().size(), 3u);
}

// The last argument names each case after its first field, which must therefore be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Settings, DesktopAdsOutcomeTest,
                         ::testing::Values(OutcomeCase{"Filled", "{}", "unit", false, "loaded"},
                                           OutcomeCase{"Offline", R"({"ads_desktop_error": "Network error"})", "unit",
                                                       false, "Network error"},
                                           OutcomeCase{"NoFill", R"({"ads_desktop_fill_rate": 0})", "unit", false,
                                                       "No fill"},
                                           OutcomeCase{"NoUnit", "{}", "", false, "No ad unit"},
                                           OutcomeCase{"EmptyInventory", "{}", "unit", true, "No fill"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopAdsTest, FillDrawsComeFromTheRunsOneSeededSource) {
  // Forty interstitial loads in a world seeded so: 'x' filled, '.' not.
  auto run = [&](std::uint64_t seed, const std::string& fill, std::uint32_t* nextDraw = nullptr) {
    // The world is not handed to the SDK, but the SDK draws from its random source all the same;
    // the prediction below relies on that.
    World world;
    world.random().setSeed(seed);
    DeploymentSettings own;
    // The fill rate is spliced in as bare text, so "0.5" becomes a JSON number and not a string.
    EXPECT_TRUE(own.merge(R"({"ads_desktop_latency_seconds": 0, "ads_desktop_fill_rate": )" + fill + "}", "test"));
    DesktopAdsSdk sdk(own);
    sdk.setInventory(smallInventory());
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
      auto ad = sdk.createInterstitial("unit",
                                       {[&] { pattern += 'x'; }, [&](const std::string&) { pattern += '.'; }, {}, {}});
      ad->load(taggedRequest());
      // With no latency each load is settled by its own update, so the pattern's characters stand
      // in load order.
      sdk.update(i);
    }
    // Read after all the loads, this value reveals whether they moved the world's source on.
    if (nextDraw) *nextDraw = world.random().next32();
    return pattern;
  };
  std::string first = run(7, "0.5");
  ASSERT_EQ(first.size(), 40u);
  auto filled = std::count(first.begin(), first.end(), 'x');
  // Half of 40 is 20, so these bounds are wide; they only rule out a rate that is ignored or badly
  // skewed.
  EXPECT_GT(filled, 8);
  EXPECT_LT(filled, 32);
  EXPECT_EQ(run(7, "0.5"), first) << "the same seed replays the same fills";
  EXPECT_NE(run(8, "0.5"), first);
  Random same(7);
  std::string predicted;
  // Repeats the SDK's decision by hand: one draw per load, filled when the value is strictly below
  // the rate.
  for (int i = 0; i < 40; ++i) predicted += same.value() < 0.5f ? 'x' : '.';
  EXPECT_EQ(first, predicted) << "each load takes one draw of the world's source";

  // A load that cannot go either way draws nothing: the game's own draws stay as they were.
  for (const char* fill : {"1", "0"}) {
    std::uint32_t next = 0;
    std::string all = run(7, fill, &next);
    EXPECT_EQ(all, std::string(40, *fill == '1' ? 'x' : '.'));
    // A fresh source with seed 7 gives its first number here, so a match means the 40 loads took
    // no draws.
    EXPECT_EQ(next, Random(7).next32()) << "fill rate " << fill;
  }
}

TEST_F(DesktopAdsTest, WithoutARunningWorldAShareOfFillsCannotBeDrawnAndIsLogged) {
  settings(R"({"ads_desktop_fill_rate": 0.5})");
  std::string result;
  auto ad =
      sdk().createInterstitial("unit", {[&] { result = "loaded"; }, [&](const std::string& m) { result = m; }, {}, {}});
  // Placed after the ad is created, so the text checked below comes from the load and its update
  // alone.
  LevelLogCapture errors;
  ad->load(taggedRequest());
  sdk().update(1);
  // The failed draw counts as a missing fill: the listener gets an ordinary failure and the cause
  // is found only in the log.
  EXPECT_EQ(result, "No fill");
  EXPECT_NE(errors.text().find("random"), std::string::npos) << errors.text();
}

TEST_F(DesktopAdsTest, AShownInterstitialCoversTheScreenUntilItsCloseButton) {
  std::vector<std::string> events;
  InterstitialListener listener{[&] { events.push_back("loaded"); },
                                {},
                                [&] { events.push_back("opened"); },
                                [&] { events.push_back("closed"); }};
  auto ad = sdk().createInterstitial("unit", listener);
  // Without a loaded ad, show() has no effect, and it leaves no "opened" behind in the event list
  // checked at the end.
  ad->show();  // not loaded: nothing
  EXPECT_FALSE(sdk().screenState().interstitialShown);
  ad->load(taggedRequest());
  sdk().update(1);
  ad->show();
  AdScreenState state = sdk().screenState();
  EXPECT_TRUE(state.interstitialShown);
  EXPECT_EQ(state.interstitialImage, "ads/i1.svg");
  EXPECT_FALSE(ad->isLoaded()) << "an interstitial on screen cannot be shown again";
  sdk().update(2);
  // No close time is set in this test, so even a long wait leaves the ad up.
  sdk().update(500);
  EXPECT_TRUE(sdk().screenState().interstitialShown) << "closes only by its button";
  sdk().closeInterstitial();
  EXPECT_FALSE(sdk().screenState().interstitialShown);
  // Events are raised on the SDK thread, and this update waits for it, so "closed" is in the list
  // before the list is read.
  sdk().update(501);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "closed"}));
  ad->show();
  EXPECT_FALSE(sdk().screenState().interstitialShown) << "a closed interstitial is spent";
}

TEST_F(DesktopAdsTest, TheCloseSettingClosesAnInterstitialByItself) {
  // Overrides the fixture's latency of 1, so the ad is ready at the first update after its load.
  settings(R"({"ads_desktop_latency_seconds": 0, "ads_desktop_interstitial_close_seconds": 3})");
  int closed = 0;
  auto ad = sdk().createInterstitial("unit", {{}, {}, {}, [&] { ++closed; }});
  ad->load(taggedRequest());
  // Moves the clock to 10 as well as delivering the ad. Shown at 10 with a close time of 3, it is
  // still up at 12 and gone at 13.
  sdk().update(10);
  ad->show();
  sdk().update(12);
  EXPECT_TRUE(sdk().screenState().interstitialShown);
  sdk().update(13);
  EXPECT_FALSE(sdk().screenState().interstitialShown);
  // One more update past the due time: the count stays at 1, so the close is reported once and not
  // at each later update.
  sdk().update(13.1);
  EXPECT_EQ(closed, 1);
}

TEST_F(DesktopAdsTest, ABannerShowsFromItsLoadUntilHiddenOrDestroyed) {
  // The empty listener leaves every callback unset, so the load has to manage without them.
  auto banner = sdk().createBanner("unit", {400, 50}, AdPosition::TopRight, {});
  banner->load(taggedRequest());
  EXPECT_TRUE(sdk().screenState().banners.empty()) << "nothing before the ad arrives";
  sdk().update(1);
  auto state = sdk().screenState();
  ASSERT_EQ(state.banners.size(), 1u);
  EXPECT_EQ(state.banners[0].image, "ads/b1.svg");
  EXPECT_EQ(state.banners[0].position, AdPosition::TopRight);
  EXPECT_EQ(state.banners[0].size.width, 400);
  // Hiding takes the banner off the screen but keeps its ad: the show() that follows needs no
  // second load.
  banner->hide();
  EXPECT_TRUE(sdk().screenState().banners.empty());
  banner->show();
  EXPECT_EQ(sdk().screenState().banners.size(), 1u);
  EXPECT_EQ(sdk().liveBannerViews(), 1);
  // Unlike hide(), this ends the view itself, so the live count drops to 0 as well.
  banner->destroy();
  EXPECT_TRUE(sdk().screenState().banners.empty());
  EXPECT_EQ(sdk().liveBannerViews(), 0);
}

TEST_F(DesktopAdsTest, EventsOfADestroyedAdAreDropped) {
  int events = 0;
  auto ad = sdk().createInterstitial("unit", {[&] { ++events; }, [&](const std::string&) { ++events; }, {}, {}});
  ad->load(taggedRequest());
  // Destroyed while the load is pending. The update to 5 goes well past the due time of 1, and
  // neither callback may run.
  ad->destroy();
  sdk().update(5);
  EXPECT_EQ(events, 0);
}

TEST_F(DesktopAdsTest, AnUntaggedRequestIsServedButWarnedAbout) {
  LevelLogCapture warnings(LogLevel::Warning);
  auto ad = sdk().createInterstitial("unit", {});
  // A default request carries no child-directed tag. It is still recorded, with a single warning.
  ad->load(AdRequest{});
  ASSERT_EQ(warnings.lines().size(), 1u);
  EXPECT_NE(warnings.lines()[0].find("not tagged child-directed"), std::string::npos);
  ASSERT_EQ(sdk().requests().size(), 1u);
  EXPECT_FALSE(sdk().requests()[0].request.isChildDirected());
}

TEST_F(DesktopAdsTest, AdaptiveBannerHeightStaysWithinPhoneBannerSizes) {
  EXPECT_EQ(sdk().anchoredAdaptiveBannerSize(320).height, 50);
  // Four times the width of 320 would scale the height from 50 to 200; it stops at 90 while the
  // width is passed through unchanged.
  EXPECT_EQ(sdk().anchoredAdaptiveBannerSize(1280).height, 90);
  EXPECT_EQ(sdk().anchoredAdaptiveBannerSize(1280).width, 1280);
  // A width of zero gives no height at all, not the 50 that a narrow banner gets.
  EXPECT_EQ(sdk().anchoredAdaptiveBannerSize(0).height, 0);
}

TEST(HouseAdsTest, ParsesTheInventoryAndNamesWhatIsWrong) {
  HouseAds ads;
  std::string error;
  // The text opens with a // line, which strict JSON would reject, so the parser has to skip
  // comments.
  ASSERT_TRUE(HouseAds::parse(R"(// comment
    {"banners": ["a.svg"], "interstitials": ["b.svg", "c.svg"],
     "natives": [{"icon": "i.svg", "adChoices": "x.svg", "headline": "H", "body": "B",
                  "advertiser": "A", "callToAction": "Go"}]})",
                              ads, error))
      << error;
  EXPECT_EQ(ads.banners, std::vector<std::string>{"a.svg"});
  EXPECT_EQ(ads.interstitials.size(), 2u);
  ASSERT_EQ(ads.natives.size(), 1u);
  EXPECT_EQ(ads.natives[0].callToAction, "Go");

  // Each pair is a text and a part of the message it must produce. The last has an icon but no
  // other field, so the message names the missing "adChoices" and counts natives from 0.
  const std::pair<const char*, const char*> broken[] = {
      {"[1, 2]", "not a JSON object"},
      {"{\"banners\": \"a.svg\"}", "\"banners\" is not a list"},
      {"{\"interstitials\": [3]}", "\"interstitials\" holds an entry"},
      {"{\"natives\": [{\"icon\": \"i.svg\"}]}", "native ad 0 has no text \"adChoices\""},
  };
  for (const auto& [text, why] : broken) {
    HouseAds out;
    // Filled beforehand, so a parser that wrote into the result before finding the mistake would
    // be caught.
    out.banners = {"kept.svg"};
    EXPECT_FALSE(HouseAds::parse(text, out, error)) << text;
    EXPECT_NE(error.find(why), std::string::npos) << text << " -> " << error;
    EXPECT_EQ(out.banners, std::vector<std::string>{"kept.svg"}) << "a broken file changes nothing";
  }
}

TEST(HouseAdsTest, TheShippedInventoryParsesAndHasEveryKind) {
  DeploymentSettings none;
  // No setInventory() here: the loads use the inventory the SDK finds by itself, under default
  // settings.
  DesktopAdsSdk sdk(none);
  std::vector<std::string> results;
  auto failed = [&](const std::string& m) { results.push_back(m); };
  auto loaded = [&] { results.push_back("loaded"); };
  LevelLogCapture errors;
  auto banner = sdk.createBanner("u", {320, 50}, AdPosition::TopRight, {loaded, failed});
  banner->load(taggedRequest());
  auto inter = sdk.createInterstitial("u", {loaded, failed, {}, {}});
  inter->load(taggedRequest());
  // The headline is read without a null check, so a successful load must deliver a real ad.
  sdk.createNativeAdLoader("u", {[&](std::shared_ptr<NativeAd> ad) { results.push_back(ad->headline()); }, failed})
      ->load(taggedRequest());
  sdk.update(1);
  EXPECT_TRUE(errors.lines().empty()) << errors.text();
  ASSERT_EQ(results.size(), 3u);
  // The results stand in the order of the loads: banner, interstitial, then the native ad's
  // headline.
  EXPECT_EQ(results[0], "loaded");
  EXPECT_EQ(results[1], "loaded");
  EXPECT_FALSE(results[2].empty());
}

}  // namespace
}  // namespace vb::test
