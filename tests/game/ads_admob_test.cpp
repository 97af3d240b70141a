// The ads wrapper over the desktop SDK: what every request says, one banner
// view at a time, one interstitial in flight, the spacing gate and its counter
// events, back-off after failures, and SDK events reaching the game only
// through the main-thread queue.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/model/ads/ads_overlay.h"
#include "tests/game/ads_fixture.h"

namespace vb::test {
namespace {

using Model::Admob;
using Model::AdsOverlay;

// Every log line, info included, while it lives.
class InfoLog {
 public:
  // setSink hands back the sink it replaces, which the destructor restores. The lambda holds this,
  // so the object must stay where it is while it is installed.
  InfoLog() {
    old_ = Log::setSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  ~InfoLog() { Log::setSink(old_); }
  bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  std::vector<std::string> lines;

 private:
  Log::Sink old_;
};

// Looks at the direct children of the wrapper's object only, and gives null when none carries an
// overlay.
AdsOverlay* overlayOf(Admob& admob) {
  for (const auto& child : admob.object().children())
    if (auto* overlay = child->getComponent<AdsOverlay>()) return overlay;
  return nullptr;
}

TEST_F(AdsTest, EveryRequestOfEveryKindIsTaggedChildDirected) {
  // The fixture leaves the video id empty; with one set, the start asks for a rewarded video too.
  settings(R"({"admob_android_video_id": "video-unit"})");
  world.createObject("NativeAdInitializer")->addComponent<Model::NativeAdInitializer>();
  Admob& admob = startAdmob();
  admob.ShowBanner();
  run(0.1);
  admob.ShowInterstitial();
  run(0.1);
  overlayOf(admob)->closeInterstitial();
  run(0.1);
  settings(R"({"ads_desktop_error": "Network error"})");  // failures and retries ask again
  admob.HideBanner();
  admob.ShowBanner();
  Model::NativeAdInitializer::instance->RequestNativeAd();
  // Long enough for the retries 2 s and 6 s after a failed request. The rewarded video has no
  // house ad to fill it, so its second request comes from a retry as well.
  run(12);

  for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo, AdKind::Native})
    EXPECT_GE(requests(kind), 2) << adKindName(kind);
  for (const auto& received : sdk->requests()) {
    const AdRequest& r = received.request;
    SCOPED_TRACE(adKindName(received.kind));
    EXPECT_EQ(r.tagForChildDirectedTreatment, std::optional<bool>(true));
    EXPECT_EQ(r.testDevices, std::vector<std::string>{"SIMULATOR"});
    EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(r.gender, AdGender::Unknown);
    EXPECT_EQ(r.extras.at("color_bg"), "9B30FF");
  }
}

TEST_F(AdsTest, NoBannerAtStart) {
  startAdmob();
  run(1);
  EXPECT_EQ(requests(AdKind::Banner), 0);
  EXPECT_EQ(requests(AdKind::Interstitial), 1) << "the services root's request and the start's are one";
}

TEST_F(AdsTest, OneBannerViewIsShownHiddenAndReusedUntilItIsDestroyed) {
  Admob& admob = startAdmob();
  admob.ShowBanner();
  run(0.1);
  admob.ShowBanner();  // every hub switch asks again
  admob.ShowBanner();
  run(0.1);
  EXPECT_EQ(requests(AdKind::Banner), 1);
  EXPECT_EQ(sdk->liveBannerViews(), 1);
  auto shown = sdk->screenState().banners;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].position, AdPosition::TopRight);
  // A raw pointer kept across the hide and show below, to check that the same image object is
  // switched off. It is not read after HideBanner() destroys the view.
  UIImage* drawn = overlayOf(admob)->bannerImages.at(0).get();
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->object().activeInHierarchy());
  EXPECT_NE(drawn->sprite, nullptr);

  // hideBannerAdmob() only takes the view off the screen and keeps it alive, whereas HideBanner()
  // further down destroys it, so that the next ShowBanner() has to request again.
  admob.hideBannerAdmob();
  run(0.1);
  EXPECT_TRUE(sdk->screenState().banners.empty());
  EXPECT_FALSE(drawn->object().activeInHierarchy());
  admob.ShowBanner();
  run(0.1);
  EXPECT_EQ(requests(AdKind::Banner), 1) << "a hidden view is shown again";
  EXPECT_EQ(sdk->screenState().banners.size(), 1u);

  admob.HideBanner();
  EXPECT_EQ(sdk->liveBannerViews(), 0);
  admob.ShowBanner();
  admob.RequestBanner();
  run(0.1);
  // One request from the first view, one from ShowBanner() after the destruction and one from the
  // explicit RequestBanner().
  EXPECT_EQ(requests(AdKind::Banner), 3);
  EXPECT_EQ(sdk->liveBannerViews(), 1) << "the old view goes before a new request";
  EXPECT_EQ(sdk->screenState().banners.size(), 1u);
}

TEST_F(AdsTest, AnInterstitialInFlightIsNotReplacedAndTheCloseButtonAsksForTheNext) {
  // With a latency of 5 s the start's request is still unanswered after the loop, at about 3.1 s,
  // and the 2.5 s that follow carry it past its answer.
  settings(R"({"ads_desktop_latency_seconds": 5})");
  Admob& admob = startAdmob();
  for (int i = 0; i < 3; ++i) {
    admob.ShowInterstitial();
    admob.RequestInterstitial();
    admob.setTimesToShowInterstitial(3);
    run(1);
  }
  EXPECT_EQ(requests(AdKind::Interstitial), 1);
  EXPECT_FALSE(Admob::showingInterstitial);
  // A show call that finds nothing loaded must not count as a shown interstitial.
  EXPECT_EQ(Admob::intertitialCounterTotal, 0);
  run(2.5);
  ASSERT_EQ(admob.interstitialState, Admob::AdState::Loaded);
  admob.ShowInterstitial();
  run(0.1);
  EXPECT_TRUE(Admob::showingInterstitial);
  EXPECT_TRUE(sdk->screenState().interstitialShown);
  AdsOverlay* overlay = overlayOf(admob);
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->interstitialPanel->activeInHierarchy());
  admob.RequestInterstitial();  // while it is on screen
  EXPECT_EQ(requests(AdKind::Interstitial), 1);

  overlay->closeButton->getComponent<UIButton>()->click();
  run(0.1);
  EXPECT_FALSE(sdk->screenState().interstitialShown);
  EXPECT_FALSE(overlay->interstitialPanel->activeInHierarchy());
  EXPECT_EQ(requests(AdKind::Interstitial), 2) << "closing asks for the next one";
}

TEST_F(AdsTest, TheFirstInterstitialPassesTheGateAndTheNextWaitsForTheSpacing) {
  Admob& admob = startAdmob();
  // A spacing far longer than the test has run, so the first interstitial can pass only because
  // the gate does not apply to it.
  Admob::secondsToShow = 1000;
  InfoLog log;
  admob.ShowInterstitial();
  EXPECT_TRUE(Admob::showingInterstitial) << "the first one shows whatever the spacing";
  float first = Admob::lastTime;
  EXPECT_NEAR(first, world.time().time, 1e-3);
  overlayOf(admob)->closeInterstitial();
  Admob::secondsToShow = 50;
  // Cleared by hand, so that finding it false after the next call shows that the call displayed
  // nothing.
  Admob::showingInterstitial = false;
  run(20);
  ASSERT_EQ(admob.interstitialState, Admob::AdState::Loaded);
  // Drops the lines of the first show and the reload, leaving just those of the refused call.
  log.lines.clear();
  admob.ShowInterstitial();
  EXPECT_FALSE(Admob::showingInterstitial);
  EXPECT_NEAR(Admob::offestTime, 20, 0.05);
  // A refused call must leave the time of the last show alone, otherwise each attempt would start
  // the wait again. Here 20 s of the 50 have passed.
  EXPECT_EQ(Admob::lastTime, first);
  EXPECT_EQ(Admob::intertitialCounterTotal, 1);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].substr(0, 2), "20");
  EXPECT_EQ(log.lines[1], "Tiempo insuficiente");
}

TEST_F(AdsTest, EveryFifthInterstitialUpToTheTwentyFifthIsCounted) {
  Admob& admob = startAdmob();
  Admob::secondsToShow = 0.5f;
  for (int shown = 0; shown < 30; ++shown) {
    // One second is over the 0.5 s spacing, and its frames also deliver the close event and load
    // the next interstitial.
    run(1);
    ASSERT_EQ(admob.interstitialState, Admob::AdState::Loaded) << shown;
    admob.ShowInterstitial();
    overlayOf(admob)->closeInterstitial();
  }
  EXPECT_EQ(Admob::intertitialCounterTotal, 30);
  // Thirty shows pass six multiples of five, but the thirtieth logs nothing because the counting
  // stops at 25.
  EXPECT_EQ(analytics->names, (std::vector<std::string>{"intertitial_5", "intertitial_10", "intertitial_15",
                                                        "intertitial_20", "intertitial_25"}));
  ASSERT_EQ(analytics->parameters.at(1).size(), 1u);
  EXPECT_EQ(analytics->parameters[1][0].name, "intertitial_10");
  EXPECT_EQ(std::get<long long>(analytics->parameters[1][0].value), 1);
}

TEST_F(AdsTest, SdkEventsReachTheGameOnlyThroughTheMainThreadQueue) {
  // Init() is called directly instead of startAdmob(), which would run frames and let the queue
  // system drain the events this test wants to see waiting.
  Model::Admob::Init();
  Admob& admob = *Admob::instance;
  admob.RequestInterstitial();
  ASSERT_EQ(admob.interstitialState, Admob::AdState::Loading);
  std::size_t before = MainThreadQueue::global().pending();
  // No frame runs here, so the SDK is updated by hand with a time one second ahead, when the
  // answer is due.
  sdk->update(world.time().time + 1);  // the SDK thread raises "loaded" and returns
  EXPECT_EQ(admob.interstitialState, Admob::AdState::Loading) << "changed from the SDK thread";
  EXPECT_EQ(MainThreadQueue::global().pending(), before + 1);
  MainThreadQueue::global().drain();
  EXPECT_EQ(admob.interstitialState, Admob::AdState::Loaded);
}

// A failing kind of ad is asked for again after 2, 4, 8, 8, ... seconds, and the
// first success puts the wait back to 2.
struct BackoffCase {
  const char* name;
  AdKind kind;
  std::function<void(AdsTest&, Admob&)> ask;  // asks for one ad of the kind (besides the start's)
  bool recovers;                              // the house inventory can fill it
};

class AdsBackoffTest : public AdsTest, public ::testing::WithParamInterface<BackoffCase> {
 protected:
  // Adds the game times of this kind's requests while running `seconds` more.
  void recordRequests(double seconds, std::vector<double>& times) {
    // Polls after each frame, so a recorded time is exact to about 1/60 s. Several requests within
    // one frame get the same time.
    for (int i = 0; i < std::lround(seconds * 60); ++i) {
      world.runFrame(1 / 60.0f);
      while (static_cast<int>(times.size()) < requests(GetParam().kind)) times.push_back(world.time().time);
    }
  }
};

TEST_P(AdsBackoffTest, FailedLoadsRetryWithACappedDoublingWait) {
  const BackoffCase& c = GetParam();
  settings(R"({"ads_desktop_error": "Network error", "admob_android_video_id": "video-unit"})");
  std::vector<double> times;
  Admob& admob = startAdmob();  // the interstitial and the video are asked for here
  while (static_cast<int>(times.size()) < requests(c.kind)) times.push_back(0);
  if (c.ask) c.ask(*this, admob);
  while (static_cast<int>(times.size()) < requests(c.kind)) times.push_back(world.time().time);
  recordRequests(40, times);
  ASSERT_EQ(times.size(), 7u) << "one first request and six retries in 40 s";
  // The waits add up to 38 s, so the sixth retry falls inside the 40 s and the next, due at 46 s,
  // does not.
  const double gaps[] = {2, 4, 8, 8, 8, 8};
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], gaps[i - 1], 0.1) << i;
  // Also keeps the rewarded video, whose ask is empty, from reaching the c.ask call below, which
  // would throw. A new recovering kind other than the interstitial needs an ask.
  if (!c.recovers) return;

  settings(R"({"ads_desktop_error": ""})");
  // The next retry is due about 6 s from here, so 8.5 s covers it and its success.
  recordRequests(8.5, times);  // the next retry loads
  settings(R"({"ads_desktop_error": "Network error"})");
  std::size_t loaded = times.size();
  if (c.kind == AdKind::Interstitial) {
    // The loaded interstitial has to be shown and closed, as closing is what asks for a new one.
    admob.ShowInterstitial();
    overlayOf(admob)->closeInterstitial();
  } else {
    c.ask(*this, admob);
  }
  // Three seconds hold the new request and its retry after 2 s, but not the following one, 4 s
  // later. Had the success not reset the wait, the retry would be 8 s away and missing.
  recordRequests(3, times);
  ASSERT_EQ(times.size(), loaded + 2) << "a new request, then a retry 2 s after its failure";
  EXPECT_NEAR(times[loaded + 1] - times[loaded], 2, 0.1);
}

void askForBanner(AdsTest&, Admob& admob) {
  // Destroys any existing view first, since ShowBanner() would otherwise reuse it without a
  // request.
  admob.HideBanner();
  admob.ShowBanner();
}
void askForNative(AdsTest& test, Admob&) {
  // The first call finds no instance and creates the component, which makes its own request. The
  // call after recovery finds it and asks again.
  if (auto* native = Model::NativeAdInitializer::instance)
    native->RequestNativeAd();
  else
    test.world.createObject("Native")->addComponent<Model::NativeAdInitializer>();
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, AdsBackoffTest,
                         ::testing::Values(BackoffCase{"Interstitial", AdKind::Interstitial, {}, true},
                                           BackoffCase{"Banner", AdKind::Banner, askForBanner, true},
                                           BackoffCase{"RewardedVideo", AdKind::RewardedVideo, {}, false},
                                           BackoffCase{"Native", AdKind::Native, askForNative, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ABannerThatFailedIsNotAskedForOnceHidden) {
  settings(R"({"ads_desktop_error": "Network error"})");
  Admob& admob = startAdmob();
  admob.ShowBanner();
  run(0.1);
  // Hidden before the first retry is due at 2 s. The 30 s that follow would hold several retries
  // if hiding did not cancel them.
  admob.hideBannerAdmob();
  run(30);
  EXPECT_EQ(requests(AdKind::Banner), 1);
}

}  // namespace
}  // namespace vb::test
