/*
 * Polls the trigger area each frame and runs the way out of a minigame on a press. The count of
 * plays lives in the settings store, so it carries over between scenes, and the analytics object
 * supplies the ad frequency. Ads and the count are dealt with first, then the loading screen takes
 * over.
 */
#include "game/shell/navigation/home_button_script.h"

#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/reflect_impl.h"
#include "game/model/ads/admob_ads.h"
#include "game/model/ads/native_ad_initializer.h"
#include "game/model/analytics/zumteko_analytics.h"
#include "game/shell/game_loading_screen.h"

namespace vb {

VB_REFLECT(HomeButtonScript) {
  r.field("initializerNativeObj", &HomeButtonScript::initializerNativeObj).method("press", &HomeButtonScript::press);
}

void HomeButtonScript::onEnable() {
  if (found_) return;
  found_ = true;
  if (!initializerNativeObj) initializerNativeObj = world().findFirstOfType<Model::NativeAdInitializer>();
}

void HomeButtonScript::onUpdate() {
  if (press_.poll(object()) == ColliderPress::Change::Pressed) press();
}

void HomeButtonScript::press() {
  Model::AdmobAds* ads = Model::AdmobAds::instance;
  if (ads) ads->hideAdmobBanner();
  SettingsStore& settings = SettingsStore::global();
  int played = settings.getInt(PLAYED_MINIGAMES_KEY, 0) + 1;
  Model::ZumtekoAnalytics* analytics = Model::ZumtekoAnalytics::instance;
  float frequency = analytics ? analytics->_interstitial_freq : Model::ZumtekoAnalytics::DEFAULT_INTERSTITIAL_FREQ;
  // With a frequency of 3 and a stored count of 2, played becomes 3, the ads are requested and 0
  // is stored; a stored 1 becomes 2 and shows nothing.
  if (frequency <= static_cast<float>(played)) {
    if (Model::NativeAdInitializer* native = initializerNativeObj.get()) native->RequestNativeAd();
    if (ads) ads->ShowInterstitial();
    if (analytics) analytics->interstitialCount += 1;
    played = 0;
  }
  settings.setInt(PLAYED_MINIGAMES_KEY, played);
  Object* screen = world().find("GameLoadingScreen");
  GameLoadingScreen* loading = screen ? screen->getComponent<GameLoadingScreen>() : nullptr;
  // Without a loading screen the press ends here, with the count already stored.
  if (!loading) return;
  loading->doTransitionToMain();
  if (analytics) analytics->SavePlayedTime();
}

}  // namespace vb
