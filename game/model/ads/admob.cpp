/*
 * Loads and shows interstitials, banners and rewarded videos through one component that is kept
 * across scene loads. SDK events are posted to the main thread and find the component through the
 * static instance; for interstitials and banners they also carry a generation number that must
 * still match. onStart makes the first requests, and later ones come from closed ads, show calls
 * and retry routines. Each format has its own AdRetry and a waiting flag, so that one delayed
 * request per format is pending at a time. The pacing of interstitials lives in statics.
 */
#include "game/model/ads/admob.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/ads/ads_sdk.h"
#include "engine/platform/analytics/analytics_client.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/render/screen.h"
#include "engine/scene/reflect_impl.h"
#include "game/model/ads/ads_overlay.h"
#include "game/model/game_data.h"

namespace vb::Model {

Admob* Admob::instance = nullptr;
int Admob::intertitialCounterTotal = 0;
bool Admob::showingInterstitial = false;
// World time of the last interstitial; 0 stands for none yet, which ShowInterstitial turns into a
// time that lets the first one through.
float Admob::lastTime = 0;
float Admob::secondsToShow = 50;
float Admob::offestTime = 0;

namespace {
// Every ad object's events get a number of the run, so events of an ad that has
// been replaced are dropped.
int nextGeneration = 0;

// Hands an SDK event to the main thread, where it runs only if the wrapper still
// exists. Runs on the SDK's thread: touches nothing but the queue.
void onMainThread(std::function<void(Admob&)> fn) {
  MainThreadQueue::global().post([fn = std::move(fn)] {
    if (Admob::instance) fn(*Admob::instance);
  });
}

// An id for either platform is enough to enable a format in onStart.
bool anyUnit(const std::string& android, const std::string& ios) { return !android.empty() || !ios.empty(); }

// The banner width the adaptive size is asked for: screen pixels over the device scale.
int bannerWidth() {
  float scale = Screen::scale() > 0 ? Screen::scale() : 1;
  // 1080 pixels at scale 3 ask for 360; a screen width of 0 falls back to 320.
  int width = static_cast<int>(Screen::width() / scale);
  return width > 0 ? width : 320;
}
}  // namespace

VB_REFLECT(Admob) {
  r.method("ShowInterstitial", &Admob::ShowInterstitial)
      .method("ShowBanner", &Admob::ShowBanner)
      .method("HideBanner", &Admob::HideBanner)
      .method("hideBannerAdmob", &Admob::hideBannerAdmob)
      .method("showBannerAdmob", &Admob::showBannerAdmob)
      .method("setTimesToShowInterstitial", &Admob::setTimesToShowInterstitial)
      .method("ShowRewardBasedVideo", &Admob::ShowRewardBasedVideo)
      .method("RequestBanner", &Admob::RequestBanner)
      .method("RequestInterstitial", &Admob::RequestInterstitial)
      .method("DestroyInterstitial", &Admob::DestroyInterstitial);
}

void Admob::Init() {
  if (instance) return;
  World::current().createObject(OBJECT_NAME)->addComponent<Admob>();
}

// Statics outlive the component, so they need putting back by hand; the values repeat the
// initialisers above and must change with them. instance is left alone.
void Admob::resetStatics() {
  intertitialCounterTotal = 0;
  showingInterstitial = false;
  lastTime = 0;
  secondsToShow = 50;
  offestTime = 0;
}

// All three formats load with this request, so the child-directed tag reaches each of them.
AdRequest Admob::newAdRequest() {
  AdRequest request;
  request.testDevices = {"SIMULATOR"};
  request.keywords = {"game"};
  request.gender = AdGender::Unknown;
  request.tagForChildDirectedTreatment = GameData::ADMOB_TAG_FOR_CHILD;
  request.extras["color_bg"] = "9B30FF";
  return request;
}

void Admob::onCreate() {
  // A second component removes its own object and leaves instance alone; the same test in onStart
  // and onDestroy keeps it from requesting ads or clearing the pointer of the first.
  if (instance && instance != this) {
    object().destroy();
    return;
  }
  instance = this;
  if (!object().parent()) world().keepAcrossLoads(object());
  // An SDK that draws on the game's screen (desktop) gets its presenter.
  if (AdsSdk::global().screen()) world().createObject("[AdsOverlay]", &object())->addComponent<AdsOverlay>();
}

void Admob::onDestroy() {
  if (instance != this) return;
  // Cleared before the ads are destroyed; events still in the queue then find no instance and do
  // nothing.
  instance = nullptr;
  if (bannerView) bannerView->destroy();
  if (interstitial) interstitial->destroy();
}

void Admob::onStart() {
  if (instance != this) return;
  Log::info("START-Admob");
  interstitialRetry.loadSettings();
  bannerRetry.loadSettings();
  videoRetry.loadSettings();
  if (anyUnit(GameData::ADMOB_ANDROID_INTERSTICIAL_ID(), GameData::ADMOB_IOS_INTERSTICIAL_ID())) RequestInterstitial();
  if (anyUnit(GameData::ADMOB_ANDROID_BANNER_ID(), GameData::ADMOB_IOS_BANNER_ID()) && GameData::SHOW_BANNER_ON_INIT)
    RequestBanner();
  if (anyUnit(GameData::ADMOB_ANDROID_VIDEO_ID(), GameData::ADMOB_IOS_VIDEO_ID())) {
    // Held by the SDK and never replaced here, so its events carry no generation number and
    // onDestroy does not destroy it.
    rewardBasedVideo = &AdsSdk::global().rewardedVideo();
    RewardedVideoListener listener;
    listener.rewarded = [](const std::string& type, double amount) {
      onMainThread([type, amount](Admob& a) { a.onVideoRewarded(type, amount); });
    };
    listener.failedToLoad = [](const std::string&) {
      onMainThread([](Admob& a) { a.onVideoEnded("HandleRewardBasedVideoFailedToLoad", true); });
    };
    listener.closed = [] { onMainThread([](Admob& a) { a.onVideoEnded("HandleRewardBasedVideoClosed", false); }); };
    listener.leftApplication = [] {
      onMainThread([](Admob& a) { a.onVideoEnded("HandleRewardBasedVideoLeftApplication", false); });
    };
    listener.loaded = [] { onMainThread([](Admob& a) { a.videoRetry.succeeded(); }); };
    rewardBasedVideo->setListener(std::move(listener));
    requestRewardBasedVideo();
  }
  // No banner at start: the hub asks for it once the first minigame is entered.
}

// ---- interstitial ------------------------------------------------------------

void Admob::RequestInterstitial() {
  if (interstitial && interstitialState != AdState::None) return;  // in flight, loaded or on screen
  if (interstitialRetryWaiting_) return;                           // the retry requests it
  if (interstitial) interstitial->destroy();
  // The lambdas copy this number. If ad 3 is replaced by ad 4, a late event of ad 3 compares 3
  // with 4 and is dropped. The counter is shared with banners, so the two never use the same
  // number.
  int generation = interstitialGeneration_ = ++nextGeneration;
  InterstitialListener listener;
  listener.loaded = [generation] {
    onMainThread([generation](Admob& a) {
      if (a.interstitialGeneration_ == generation) a.onInterstitialLoaded();
    });
  };
  listener.failedToLoad = [generation](const std::string& message) {
    onMainThread([generation, message](Admob& a) {
      if (a.interstitialGeneration_ == generation) a.onInterstitialFailed(message);
    });
  };
  listener.closed = [generation] {
    onMainThread([generation](Admob& a) {
      if (a.interstitialGeneration_ == generation) a.DestroyInterstitial();
    });
  };
  interstitial = AdsSdk::global().createInterstitial(GameData::ADMOB_ANDROID_INTERSTICIAL_ID(), std::move(listener));
  interstitialState = AdState::Loading;
  interstitial->load(newAdRequest());
  Log::info("INSTERSTISIAL- REQUEST");
}

void Admob::DestroyInterstitial() {
  if (interstitial) interstitial->destroy();
  interstitial.reset();
  interstitialState = AdState::None;
  RequestInterstitial();
}

void Admob::onInterstitialLoaded() {
  interstitialState = AdState::Loaded;
  interstitialRetry.succeeded();
}

void Admob::onInterstitialFailed(const std::string& message) {
  if (interstitial) interstitial->destroy();
  interstitial.reset();
  interstitialState = AdState::None;
  float delay = static_cast<float>(interstitialRetry.failed());
  Log::info("interstitial failed to load (" + message + "); next request in " + std::to_string(int(delay)) + " s");
  // While this is set RequestInterstitial returns early, so show calls cannot cut the back-off
  // short.
  interstitialRetryWaiting_ = true;
  startRoutine(retryInterstitial(delay), "retryInterstitial");
}

Routine Admob::retryInterstitial(float seconds) {
  co_await wait(seconds);
  // Must come before the request, which would otherwise return without loading, and no retry would
  // be left to try again.
  interstitialRetryWaiting_ = false;
  RequestInterstitial();
}

// Only the sign of times matters: a positive number makes sure an ad is loaded or on its way, and
// the number itself is not kept.
void Admob::setTimesToShowInterstitial(int times) {
  if (times > 0) RequestInterstitial();
}

void Admob::ShowInterstitial() {
  float now = static_cast<float>(world().time().time);
  // A first call at 12 s sets lastTime to -38, so offestTime is 50 and passes the test below.
  if (lastTime == 0) lastTime = now - secondsToShow;
  offestTime = now - lastTime;
  if (offestTime < secondsToShow) {
    std::ostringstream seconds;
    seconds << offestTime;
    Log::info(seconds.str());
    Log::info("Tiempo insuficiente");
    return;
  }
  // lastTime is not moved on to now here, so a try without a ready ad does not start a new waiting
  // period.
  if (!interstitial || interstitialState != AdState::Loaded || !interstitial->isLoaded()) {
    RequestInterstitial();
    return;
  }
  ++intertitialCounterTotal;
  // Only the 5th, 10th, 15th, 20th and 25th interstitials are reported.
  if (intertitialCounterTotal % 5 == 0 && intertitialCounterTotal <= 25) {
    std::string name = "intertitial_" + std::to_string(intertitialCounterTotal);
    AnalyticsClient::global().logEvent(name, {{name, 1LL}});
    Log::info(name);
  }
  Log::info("INTERSTITIAL");
  interstitial->show();
  // Showing keeps RequestInterstitial from replacing the ad on screen; the closed event resets it
  // through DestroyInterstitial.
  interstitialState = AdState::Showing;
  showingInterstitial = true;
  lastTime = now;
}

// ---- banner ------------------------------------------------------------------

void Admob::RequestBanner() {
  if (bannerView) bannerView->destroy();  // one banner view at a time
  bannerView.reset();
  int generation = bannerGeneration_ = ++nextGeneration;
  BannerListener listener;
  listener.loaded = [generation] {
    onMainThread([generation](Admob& a) {
      if (a.bannerGeneration_ == generation) a.onBannerLoaded();
    });
  };
  listener.failedToLoad = [generation](const std::string& message) {
    onMainThread([generation, message](Admob& a) {
      if (a.bannerGeneration_ == generation) a.onBannerFailed(message);
    });
  };
  AdsSdk& sdk = AdsSdk::global();
  bannerView = sdk.createBanner(GameData::ADMOB_ANDROID_BANNER_ID(), sdk.anchoredAdaptiveBannerSize(bannerWidth()),
                                AdPosition::TopRight, std::move(listener));
  bannerState = AdState::Loading;
  bannerView->load(newAdRequest());
}

void Admob::ShowBanner() {
  Log::info("Show Banner.");
  // Set first because the early return during a retry relies on it: retryBanner shows the banner
  // only if it is still wanted.
  bannerWanted = true;
  if (bannerView && bannerState != AdState::None) {  // the live view is reused
    bannerView->show();
    return;
  }
  if (bannerRetryWaiting_) return;  // the retry shows it
  RequestBanner();
  bannerView->show();
}

// Gives the view up, so the next ShowBanner needs a new one; hideBannerAdmob only hides it and
// keeps the view for showBannerAdmob.
void Admob::HideBanner() {
  bannerWanted = false;
  if (!bannerView) return;
  Log::info("Hide Banner.");
  bannerView->hide();
  bannerView->destroy();
  bannerView.reset();
  bannerState = AdState::None;
}

void Admob::hideBannerAdmob() {
  bannerWanted = false;
  if (!bannerView) return;
  bannerView->hide();
  Log::info("Hide");
}

void Admob::showBannerAdmob() {
  if (!bannerView) return;
  bannerWanted = true;
  bannerView->show();
}

void Admob::onBannerLoaded() {
  bannerState = AdState::Loaded;
  bannerRetry.succeeded();
}

void Admob::onBannerFailed(const std::string& message) {
  if (bannerView) bannerView->destroy();
  bannerView.reset();
  bannerState = AdState::None;
  float delay = static_cast<float>(bannerRetry.failed());
  Log::info("banner failed to load (" + message + "); next request in " + std::to_string(int(delay)) + " s");
  bannerRetryWaiting_ = true;
  startRoutine(retryBanner(delay), "retryBanner");
}

Routine Admob::retryBanner(float seconds) {
  co_await wait(seconds);
  // Cleared even when no banner is wanted, or ShowBanner would go on waiting for a retry that is
  // over.
  bannerRetryWaiting_ = false;
  // Only a banner still wanted is asked for again; the next ShowBanner asks otherwise.
  if (bannerWanted && !bannerView) {
    RequestBanner();
    bannerView->show();
  }
}

// ---- rewarded video ----------------------------------------------------------

void Admob::requestRewardBasedVideo() {
  // Null when onStart found no video unit id.
  if (!rewardBasedVideo) return;
  rewardBasedVideo->load(newAdRequest(), GameData::ADMOB_ANDROID_VIDEO_ID());
}

void Admob::ShowRewardBasedVideo() {
  if (rewardBasedVideo && rewardBasedVideo->isLoaded()) rewardBasedVideo->show();
}

bool Admob::rewardBasedVideoIsLoaded() const { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

void Admob::setOnAdRewardedCallback(std::function<void(const std::string&, double)> cb) {
  onAdRewardedCallback.set(std::move(cb));
}

void Admob::onVideoRewarded(const std::string& type, double amount) {
  std::ostringstream line;
  line << "HandleRewardBasedVideoRewarded event received for " << amount << " " << type;
  Log::info(line.str());
  onAdRewardedCallback(type, amount);
}

// A video that was closed or left is followed by a new load at once; a failed load waits for the
// back-off instead.
void Admob::onVideoEnded(const char* logLine, bool failed) {
  Log::info(logLine);
  if (!failed) {
    requestRewardBasedVideo();
    return;
  }
  // A further failure during the wait is not counted, so the delay does not grow for it.
  if (videoRetryWaiting_) return;
  videoRetryWaiting_ = true;
  startRoutine(retryRewardBasedVideo(static_cast<float>(videoRetry.failed())), "retryRewardBasedVideo");
}

Routine Admob::retryRewardBasedVideo(float seconds) {
  co_await wait(seconds);
  videoRetryWaiting_ = false;
  requestRewardBasedVideo();
}

}  // namespace vb::Model
