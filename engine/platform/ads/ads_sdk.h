#pragma once
// The mobile ads SDK as the game sees it: banner views, interstitials, the
// rewarded video and native ads. Calls come from the main thread; the SDK
// raises its events on a thread of its own, so a listener must hand its work to
// the main thread (MainThreadQueue) and must not touch engine objects. The
// listeners of an ad are given when it is created and never change.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/platform/ads/ad_request.h"

namespace vb {

class AdScreen;

// Events of a banner view (SDK thread).
struct BannerListener {
  std::function<void()> loaded;                          // an ad arrived and shows when the view is shown
  std::function<void(const std::string&)> failedToLoad;  // the SDK's message
};

// Events of an interstitial (SDK thread).
struct InterstitialListener {
  std::function<void()> loaded;
  std::function<void(const std::string&)> failedToLoad;  // the SDK's message
  std::function<void()> opened;                          // it covers the screen
  std::function<void()> closed;                          // the user closed it; it cannot be shown again
};

// Events of the rewarded video (SDK thread).
struct RewardedVideoListener {
  std::function<void()> loaded;
  std::function<void(const std::string& type, double amount)> rewarded;  // the video paid out
  std::function<void(const std::string&)> failedToLoad;                  // the SDK's message
  std::function<void()> closed;
  std::function<void()> leftApplication;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  // Loads an ad into the view.
  virtual void load(const AdRequest& request) = 0;
  // Shows the view again (its ad appears once loaded) or hides it.
  virtual void show() = 0;
  virtual void hide() = 0;
  // Removes the view for good; no event follows.
  virtual void destroy() = 0;
  // Whether an ad has loaded into the view.
  virtual bool isLoaded() const = 0;
  // The view's size.
  virtual AdSize size() const = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void load(const AdRequest& request) = 0;
  // Whether an ad has loaded and has not been shown.
  virtual bool isLoaded() const = 0;
  // Covers the screen with the ad when it is loaded.
  virtual void show() = 0;
  // Releases the ad; no event follows.
  virtual void destroy() = 0;
};

class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  // Replaces the listener (before the first load).
  virtual void setListener(RewardedVideoListener listener) = 0;
  virtual void load(const AdRequest& request, const std::string& adUnit) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

// An image of an ad: an asset file, or encoded image bytes when it came from the network.
struct AdImage {
  std::string assetPath;             // relative to the asset folder; empty when bytes are given
  std::vector<unsigned char> bytes;  // PNG or another encoded image
  bool empty() const { return assetPath.empty() && bytes.empty(); }
};

// The assets of a native ad that the game draws itself.
enum class NativeAsset { Icon, AdChoices, Headline, Body, Advertiser, CallToAction };

class NativeAd {
 public:
  virtual ~NativeAd() = default;
  virtual AdImage icon() const = 0;
  virtual AdImage adChoicesLogo() const = 0;
  virtual std::string headline() const = 0;
  virtual std::string body() const = 0;
  virtual std::string advertiser() const = 0;
  virtual std::string callToAction() const = 0;
  // Tells the SDK which of the game's views shows an asset (for impressions and clicks).
  virtual void registerView(NativeAsset asset, const void* view) = 0;
  // Releases the ad.
  virtual void destroy() = 0;
};

// Events of a native-ad loader (SDK thread).
struct NativeAdListener {
  std::function<void(std::shared_ptr<NativeAd>)> loaded;
  std::function<void(const std::string&)> failedToLoad;  // the SDK's message
};

class NativeAdLoader {
 public:
  virtual ~NativeAdLoader() = default;
  // Loads one unified native ad.
  virtual void load(const AdRequest& request) = 0;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  // Starts the SDK; onComplete (may be empty) runs on the SDK thread.
  virtual void initialize(std::function<void()> onComplete) = 0;
  // A banner view of an ad unit at a place on the screen; it shows its ad once loaded, until hidden.
  virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnit, AdSize size, AdPosition position,
                                                   BannerListener listener) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnit,
                                                             InterstitialListener listener) = 0;
  // The SDK's one rewarded-video object.
  virtual RewardedVideo& rewardedVideo() = 0;
  virtual std::shared_ptr<NativeAdLoader> createNativeAdLoader(const std::string& adUnit,
                                                               NativeAdListener listener) = 0;
  // The anchored adaptive banner size for the current orientation at a width in density-independent units.
  virtual AdSize anchoredAdaptiveBannerSize(int width) const = 0;

  // Main thread, once a frame, with the game time in seconds: the SDK's own timers.
  virtual void update(double /*now*/) {}
  // What the SDK draws over the game itself, for the game to present (desktop); null on a phone.
  virtual AdScreen* screen() { return nullptr; }

  // The SDK of the process: the desktop house-ads SDK over the deployment settings, until replaced.
  static AdsSdk& global();
  // Replaces the process's SDK; nullptr goes back to a fresh desktop SDK when next asked for.
  static void setGlobal(std::unique_ptr<AdsSdk> sdk);
  // The process's SDK when one has been made, else null.
  static AdsSdk* globalIfMade();
};

// A banner the SDK shows now.
struct ShownBanner {
  std::string image;    // asset path of the creative
  AdSize size;          // the view's size, density-independent units
  AdPosition position;  // where the view sits
};

// What an SDK that draws on the game's screen shows now. Main thread.
struct AdScreenState {
  std::vector<ShownBanner> banners;  // every visible banner view with a loaded ad, oldest first
  bool interstitialShown = false;    // an interstitial covers the screen
  std::string interstitialImage;     // asset path of its creative
};

class AdScreen {
 public:
  virtual ~AdScreen() = default;
  virtual AdScreenState screenState() const = 0;
  // The close button of the interstitial on screen was touched.
  virtual void closeInterstitial() = 0;
};

// Runs the process's SDK timers at the end of every frame.
class AdsSdkSystem : public System {
 public:
  void onFrameEnd(World& world) override;
};

}  // namespace vb
