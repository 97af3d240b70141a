// The ad operations of the services root.
#include "engine/core/log.h"
#include "game/model/ads/admob.h"
#include "game/model/game_data.h"
#include "game/model/main_model.h"

namespace vb::Model {

Routine MainModel::loadAdmob() {
  // Init comes first because the settings below are applied through Admob::instance.
  Admob::Init();
  if (Admob* ads = Admob::instance) {
    ads->setTimesToShowInterstitial(GameData::TIMES_TO_INTERSTITIAL);
    // The callback captures nothing and looks the root up when the reward arrives, so it does not
    // hold a pointer to a root destroyed in the meantime.
    ads->setOnAdRewardedCallback([](const std::string& type, double amount) {
      if (instance) instance->onRewardedVideoComplete(type, amount);
    });
  }
  co_await nextFrame();
}

void MainModel::ShowInterstitial() {
  // Without an Admob instance the request is silently dropped, as in the video and banner calls
  // below.
  if (Admob::instance) Admob::instance->ShowInterstitial();
}

void MainModel::showRewardedVideo() {
  if (Admob::instance) Admob::instance->ShowRewardBasedVideo();
}

void MainModel::onRewardedVideoComplete(const std::string&, double) { onRewardedVideoCompleteCallback(); }

void MainModel::setOnRewardedVideoCompleteCallback(std::function<void()> cb) {
  // There is one slot, so a screen that sets its callback displaces the previous one.
  onRewardedVideoCompleteCallback.set(std::move(cb));
}

void MainModel::showAdmobBanner() {
  if (Admob::instance) Admob::instance->ShowBanner();
}

void MainModel::showBannerAdmob() {
  if (Admob::instance) Admob::instance->showBannerAdmob();
  Log::info("Banner Mostrado");
}

void MainModel::hideBannerAdmob() {}

}  // namespace vb::Model
