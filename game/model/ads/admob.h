#pragma once
// The one persistent wrapper around the ads SDK: owns the banner view, the
// interstitial and the rewarded video, builds every ad request (always tagged
// child-directed) and keeps the minimum time between two interstitials.
// The SDK's events arrive on its own thread and are handed to the main thread.
// One banner view at a time, reused while it lives; an interstitial in flight is
// never replaced by a second request; failed loads retry after a capped
// exponential back-off.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/events.h"
#include "engine/core/world.h"
#include "engine/platform/ads/ad_request.h"
#include "engine/sched/routine.h"
#include "game/model/ads/ad_retry.h"

namespace vb {
class BannerView;
class InterstitialAd;
class RewardedVideo;
}  // namespace vb

namespace vb::Model {

class Admob : public Component {
  VB_COMPONENT(Admob, Component)
 public:
  // Name of the object Init creates.
  static constexpr const char* OBJECT_NAME = "[Admob]";
  // The single wrapper; the first one of the run.
  static Admob* instance;
  // Interstitials shown in this process.
  static int intertitialCounterTotal;
  // Set when an interstitial is shown; the hub and the loading screen clear it.
  static bool showingInterstitial;
  // Game time in seconds of the last interstitial shown; 0 means none yet.
  static float lastTime;
  // Minimum seconds between two interstitials (remote configuration replaces it).
  static float secondsToShow;
  // Seconds since the last interstitial, as computed by the latest ShowInterstitial.
  static float offestTime;

  // The banner of the latest banner request, or none.
  std::shared_ptr<BannerView> bannerView;
  // The interstitial of the latest request, or none.
  std::shared_ptr<InterstitialAd> interstitial;
  // The SDK's rewarded video, taken only when a video unit is configured.
  RewardedVideo* rewardBasedVideo = nullptr;
  // Run when a rewarded video pays out (type, amount).
  Slot<const std::string&, double> onAdRewardedCallback;

  // Creates the object "[Admob]" with an Admob when there is no instance.
  static void Init();
  // Shows the interstitial when the spacing allows it and one has loaded; else requests one.
  void ShowInterstitial();
  // Shows the banner: the live view when there is one, else a new request.
  void ShowBanner();
  // Hides and destroys the banner view.
  void HideBanner();
  // Hides the banner view, keeping it.
  void hideBannerAdmob();
  // Shows the kept banner view.
  void showBannerAdmob();
  // Requests an interstitial when times is above 0.
  void setTimesToShowInterstitial(int times);
  // Shows the rewarded video when one is set up and loaded.
  void ShowRewardBasedVideo();
  // Whether a rewarded video is set up and loaded.
  bool rewardBasedVideoIsLoaded() const;
  // Replaces the reward callback.
  void setOnAdRewardedCallback(std::function<void(const std::string&, double)> cb);
  // Destroys the banner view there is and requests a new one at the top right.
  void RequestBanner();
  // Requests an interstitial unless one is in flight, loaded, on screen or waiting for a retry.
  void RequestInterstitial();
  // Destroys the interstitial and requests the next one (after it closed).
  void DestroyInterstitial();

  // A new ad request: test device, keyword, unknown gender, child-directed, background colour.
  static AdRequest newAdRequest();
  // Puts the statics back to their start values (a new run; tests).
  static void resetStatics();

  // Run-time state of a loadable ad, as the handed-over events left it.
  enum class AdState { None, Loading, Loaded, Showing };
  // State of the interstitial and of the banner view.
  AdState interstitialState = AdState::None;
  AdState bannerState = AdState::None;
  // Whether the game wants the banner on screen (ShowBanner until a hide).
  bool bannerWanted = false;
  // Back-off of failed interstitial, banner and video loads.
  AdRetry interstitialRetry, bannerRetry, videoRetry;

  // Retries after a back-off (routines on this object).
  Routine retryInterstitial(float seconds);
  Routine retryBanner(float seconds);
  Routine retryRewardBasedVideo(float seconds);

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void requestRewardBasedVideo();
  void onInterstitialLoaded();
  void onInterstitialFailed(const std::string& message);
  void onBannerLoaded();
  void onBannerFailed(const std::string& message);
  void onVideoRewarded(const std::string& type, double amount);
  void onVideoEnded(const char* logLine, bool failed);

  int interstitialGeneration_ = 0;  // events of older interstitials are dropped
  int bannerGeneration_ = 0;
  bool interstitialRetryWaiting_ = false;
  bool bannerRetryWaiting_ = false;
  bool videoRetryWaiting_ = false;
};

}  // namespace vb::Model
