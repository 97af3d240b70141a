#pragma once
// The ads SDK of desktop builds: house ads from the asset folder's inventory
// (settings key "ads_desktop_inventory", default "ads/house_ads.json"), drawn on
// the game's screen through AdScreen: banners where their view sits, a
// full-screen interstitial with a close button. Outcomes follow settings read at
// every load:
//   ads_desktop_fill_rate      share of loads that get an ad, 0..1 (default 1)
//   ads_desktop_error          when not empty, every load fails with this message (offline)
//   ads_desktop_latency_seconds game seconds from a load to its event (default 0.5)
//   ads_desktop_interstitial_close_seconds  closes a shown interstitial by itself
//                              after this many game seconds; 0 waits for the close button
// A fill rate between 0 and 1 takes one draw of the running world's seeded Random
// per load (so --seed replays the fills); 0 and 1 draw nothing.
// Events are raised on the SDK's own thread when update() finds them due;
// update() waits until that thread has raised them, so a run is repeatable
// frame by frame.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ads/ads_sdk.h"

namespace vb {

class DeploymentSettings;

// One creative of the house-ads inventory.
struct HouseNativeAd {
  std::string icon, adChoices;                           // asset paths
  std::string headline, body, advertiser, callToAction;  // texts
};

struct HouseAds {
  std::vector<std::string> banners;        // asset paths of banner creatives
  std::vector<std::string> interstitials;  // asset paths of full-screen creatives
  std::vector<HouseNativeAd> natives;
  // Parses an inventory file's text; false with the reason in error.
  static bool parse(const std::string& text, HouseAds& out, std::string& error);
};

class DesktopAdsSdk : public AdsSdk, public AdScreen {
 public:
  explicit DesktopAdsSdk(const DeploymentSettings& settings);
  DesktopAdsSdk();  // over DeploymentSettings::global()
  ~DesktopAdsSdk() override;
  DesktopAdsSdk(const DesktopAdsSdk&) = delete;
  DesktopAdsSdk& operator=(const DesktopAdsSdk&) = delete;

  void initialize(std::function<void()> onComplete) override;
  std::shared_ptr<BannerView> createBanner(const std::string& adUnit, AdSize size, AdPosition position,
                                           BannerListener listener) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnit, InterstitialListener listener) override;
  RewardedVideo& rewardedVideo() override;
  std::shared_ptr<NativeAdLoader> createNativeAdLoader(const std::string& adUnit, NativeAdListener listener) override;
  AdSize anchoredAdaptiveBannerSize(int width) const override;
  void update(double now) override;
  AdScreen* screen() override { return this; }

  AdScreenState screenState() const override;
  void closeInterstitial() override;

  // A request as the SDK received it.
  struct ReceivedRequest {
    AdKind kind;         // what it was for
    std::string adUnit;  // the ad unit asked
    AdRequest request;   // as built by the game
  };
  // Every request received so far, in order.
  const std::vector<ReceivedRequest>& requests() const { return requests_; }
  // Banner views created and not yet destroyed.
  int liveBannerViews() const;
  // Loads whose outcome has not been raised yet.
  int pendingEvents() const { return static_cast<int>(pending_.size()); }
  // True on the thread that raises the SDK's events.
  bool onSdkThread() const;
  // Replaces the inventory (tests); otherwise it is read from the asset folder at the first load.
  void setInventory(HouseAds ads);

  // Implementation types of the ad objects.
  struct Banner;
  struct Interstitial;
  struct Rewarded;
  struct Native;
  struct Loader;

 private:
  friend struct Banner;
  friend struct Interstitial;
  friend struct Rewarded;
  friend struct Loader;

  // The outcome of a load: an ad's creative index, or an error message.
  struct Outcome {
    bool filled = false;
    std::size_t creative = 0;
    std::string error;
    double delay = 0;  // game seconds until the event
  };
  Outcome decide(AdKind kind, const std::string& adUnit, const AdRequest& request);
  // Whether a load at this fill rate gets an ad.
  bool drawFill(double fill);
  // Runs fn on the SDK thread once `delay` game seconds have passed.
  void schedule(double delay, std::function<void()> fn);
  void showInterstitial(const std::shared_ptr<Interstitial>& ad);
  const HouseAds& inventory();
  void runOnSdkThread(std::vector<std::function<void()>> batch);
  void sdkThreadLoop();

  const DeploymentSettings& settings_;
  double now_ = 0;
  struct Pending {
    double due;
    std::uint64_t order;
    std::function<void()> fn;
  };
  std::vector<Pending> pending_;
  std::uint64_t nextOrder_ = 0;
  std::vector<ReceivedRequest> requests_;
  std::vector<std::weak_ptr<Banner>> banners_;
  std::shared_ptr<Interstitial> shownInterstitial_;
  double interstitialShownAt_ = 0;
  std::unique_ptr<Rewarded> rewarded_;
  bool inventoryLoaded_ = false;
  HouseAds inventory_;
  std::size_t nextCreative_[4] = {0, 0, 0, 0};  // by AdKind

  // The SDK thread: runs batches handed over by update().
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<std::function<void()>> batch_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
  std::atomic<std::thread::id> threadId_{};
};

}  // namespace vb
