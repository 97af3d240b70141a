#pragma once
// Keeps one native ad loaded and fills the loading screen's native-ad panel with
// it: its icon, ad-choices logo, headline, body, advertiser and call to action.
// Each loaded ad is shown once, at the first frame the loading screen allows it.
// One request in flight at a time; a failed load retries after a capped
// exponential back-off. Requests are tagged child-directed like every other.
#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/sched/routine.h"
#include "game/model/ads/ad_retry.h"

namespace vb {
class NativeAd;
class NativeAdLoader;
class UIRawImage;
class UIText;
}  // namespace vb

namespace vb::Model {

class NativeAdInitializer : public Component {
  VB_COMPONENT(NativeAdInitializer, Component)
 public:
  // The panel that shows the ad (hidden at creation).
  Handle<Object> adNativePanel;
  // The ad's icon and its ad-choices logo.
  Handle<UIRawImage> adIcon;
  Handle<UIRawImage> adChoices;
  // The ad's headline, call to action, advertiser and body.
  Handle<UIText> adHeadLine;
  Handle<UIText> adCallToAction;
  Handle<UIText> adAdvertiser;
  Handle<UIText> bodyText;

  // The single component; the first one of the run.
  static NativeAdInitializer* instance;
  // A native ad has loaded and not yet been shown.
  static bool nativeLoaded;

  // The latest loaded native ad, or none.
  std::shared_ptr<NativeAd> nativeAd;
  // Whether the loading screen allows a native ad now; the loading screen sets it when
  // it is created. Unset: there is no loading screen and no ad is shown.
  static std::function<bool()> loadingScreenAllows;
  // A request is in flight.
  bool requesting = false;
  // Back-off of failed loads.
  AdRetry retry;

  // Asks for a native ad unless one request is in flight or a retry is waiting.
  void RequestNativeAd();
  // Asks again after a failure.
  Routine retryNativeAd(float seconds);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void onLoaded(std::shared_ptr<NativeAd> ad);
  void onFailed(const std::string& message);
  void fillPanel();
  void setPanel(bool shown);
  std::shared_ptr<NativeAdLoader> loader_;
  int generation_ = 0;  // events of older loaders are dropped
  bool retryWaiting_ = false;
};

}  // namespace vb::Model
