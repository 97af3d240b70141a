/*
 * Keeps one object alive across scene loads that starts the ads wrapper and passes calls on to it.
 * The first component created claims the static instance, and its start runs loadAdmob, which sets
 * up the wrapper and asks for an interstitial. The forwarding methods test the wrapper's instance
 * first, so a call that comes before it exists does nothing.
 */
#include "game/model/ads/admob_ads.h"

#include "engine/core/log.h"
#include "engine/platform/host_bridge.h"
#include "engine/scene/reflect_impl.h"
#include "game/model/ads/admob.h"
#include "game/model/game_data.h"

namespace vb::Model {

AdmobAds* AdmobAds::instance = nullptr;

VB_REFLECT(AdmobAds) {
  r.method("ShowInterstitial", &AdmobAds::ShowInterstitial)
      .method("showRewardedVideo", &AdmobAds::showRewardedVideo)
      .method("showAdmobBanner", &AdmobAds::showAdmobBanner)
      .method("hideAdmobBanner", &AdmobAds::hideAdmobBanner)
      .method("hideBannerAdmob", &AdmobAds::hideBannerAdmob)
      .method("showBannerAdmob", &AdmobAds::showBannerAdmob)
      .method("loadAdmob", &AdmobAds::loadAdmob);
}

void AdmobAds::onCreate() {
  // A later copy, such as one from a scene loaded again, removes its own object and leaves
  // instance alone.
  if (instance && instance != this) {
    object().destroy();
    return;
  }
  instance = this;
  if (!object().parent()) world().keepAcrossLoads(object());
}

void AdmobAds::onDestroy() {
  // Without the test, a rejected copy would clear the pointer to the surviving one.
  if (instance == this) instance = nullptr;
}

void AdmobAds::onStart() {
  if (instance != this) return;
  Log::info("start-mainModel");
  startRoutine(loadAdmob(), "loadAdmob");
  activity = &HostBridge::global();
}

Routine AdmobAds::loadAdmob() {
  Admob::Init();
  // Init comes first because it sets up the instance tested here.
  if (Admob::instance) Admob::instance->setTimesToShowInterstitial(GameData::TIMES_TO_INTERSTITIAL);
  co_await nextFrame();
}

void AdmobAds::ShowInterstitial() {
  Log::info("INSTERSTISIAL");
  if (Admob::instance) Admob::instance->ShowInterstitial();
}

void AdmobAds::showRewardedVideo() {
  if (Admob::instance) Admob::instance->ShowRewardBasedVideo();
}

void AdmobAds::showAdmobBanner() {
  if (Admob::instance) Admob::instance->ShowBanner();
}

void AdmobAds::hideAdmobBanner() {
  if (Admob::instance) Admob::instance->HideBanner();
}

void AdmobAds::hideBannerAdmob() {
  if (Admob::instance) Admob::instance->hideBannerAdmob();
}

void AdmobAds::showBannerAdmob() {
  if (Admob::instance) Admob::instance->showBannerAdmob();
}

}  // namespace vb::Model
