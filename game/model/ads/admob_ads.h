#pragma once
// The persistent façade of the ads for scenes loaded on their own (the icon
// menu, the home and back buttons, the loading screen): it starts Admob and
// forwards to it.
#include "engine/core/world.h"
#include "engine/sched/routine.h"

namespace vb {
class HostBridge;
}

namespace vb::Model {

class AdmobAds : public Component {
  VB_COMPONENT(AdmobAds, Component)
 public:
  // The single façade; the first one of the run.
  static AdmobAds* instance;
  // The host activity, taken at start.
  HostBridge* activity = nullptr;

  // Logs "INSTERSTISIAL", then the gated interstitial of Admob.
  void ShowInterstitial();
  // The rewarded video of Admob.
  void showRewardedVideo();
  // Shows the banner (a new request when there is no live view).
  void showAdmobBanner();
  // Hides and destroys the banner.
  void hideAdmobBanner();
  // Hides the banner, keeping its view.
  void hideBannerAdmob();
  // Shows the kept banner view, if any.
  void showBannerAdmob();

  // Init of Admob, the interstitial request, one frame's wait.
  Routine loadAdmob();

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
};

}  // namespace vb::Model
