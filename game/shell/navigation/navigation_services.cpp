/*
 * Connects ads and music to the hub's switches and the loading screen's transitions through hooks
 * that hold plain static functions. Each step looks up its service when it runs and does nothing
 * if that service is absent. The steps share two flags kept elsewhere: one marks that an
 * interstitial was shown, the other holds back ads until a minigame has been entered.
 */
#include "game/shell/navigation/navigation_services.h"

#include "game/model/ads/admob.h"
#include "game/model/ads/admob_ads.h"
#include "game/model/ads/native_ad_initializer.h"
#include "game/model/analytics/remote_config.h"
#include "game/model/catalogue.h"
#include "game/model/game_data.h"
#include "game/model/main_model.h"
#include "game/model/music/music_manager.h"
#include "game/shell/game.h"
#include "game/shell/game_loading_screen.h"

namespace vb {

Handle<Game> NavigationServices::hub_;

void NavigationServices::install(Game& hub) {
  hub_ = &hub;
  Game::hooks.bannerBeforeSelect.set(&bannerBeforeSelect);
  Game::hooks.musicBeforeSwitch.set(&musicBeforeSwitch);
  Game::hooks.musicAfterInit.set(&musicAfterInit);
  Game::hooks.adsBeforeDelay.set(&adsBeforeDelay);
  Game::hooks.musicAfterFade.set(&musicAfterFade);
  Game::hooks.closeParentalGate.set(&Model::MainModel::closeParentalGate);
  GameLoadingScreen::nativeAdStep.set(&nativeAdAfterInterstitial);
  GameLoadingScreen::bannerStep.set(&bannerAfterSceneChange);
}

void NavigationServices::uninstall() {
  hub_ = nullptr;
  Game::hooks.bannerBeforeSelect.set(nullptr);
  Game::hooks.musicBeforeSwitch.set(nullptr);
  Game::hooks.musicAfterInit.set(nullptr);
  Game::hooks.adsBeforeDelay.set(nullptr);
  Game::hooks.musicAfterFade.set(nullptr);
  Game::hooks.closeParentalGate.set(nullptr);
  GameLoadingScreen::nativeAdStep.set(nullptr);
  GameLoadingScreen::bannerStep.set(nullptr);
}

// Prefers the music manager on the hub's own player object and falls back to the global instance
// when the hub is gone, has no player or the player lacks the component.
void NavigationServices::setVolume(float volume) {
  Model::MusicManager* music = nullptr;
  if (Game* hub = hub_.get(); hub && hub->MusicMG) music = hub->MusicMG->getComponent<Model::MusicManager>();
  if (!music) music = Model::MusicManager::instance.get();
  if (music) music->setVolume(volume);
}

static void playTrack(int track) {
  if (Model::MusicManager* music = Model::MusicManager::instance.get()) music->playTrack(track, 0);
}

static void requestNativeAdAfterInterstitial() {
  if (!Model::Admob::showingInterstitial) return;
  // Clearing the flag before the request gives one native ad per interstitial, whichever of the
  // two hooks that share this function runs first.
  Model::Admob::showingInterstitial = false;
  if (auto* native = World::current().findFirstOfType<Model::NativeAdInitializer>()) native->RequestNativeAd();
}

void NavigationServices::bannerBeforeSelect(int game) {
  // The menu gets no banner while the flag is set; adsBeforeDelay clears it on the first switch to
  // a minigame.
  if (game == kMenuIndex && Game::isFirstOnAds) return;
  if (Model::Admob* admob = Model::Admob::instance) admob->ShowBanner();
}

void NavigationServices::musicBeforeSwitch(int game) {
  if (game != kMenuIndex) return;
  playTrack(trackAfterFade(kMenuIndex));
  setVolume(MENU_VOLUME);
}

void NavigationServices::musicAfterInit(int game) {
  if (game != kMenuIndex) setVolume(MINIGAME_VOLUME);
}

void NavigationServices::adsBeforeDelay(int game) {
  requestNativeAdAfterInterstitial();
  if (Model::Admob* admob = Model::Admob::instance) admob->hideBannerAdmob();
  Model::MainModel* root = Model::MainModel::instance;
  if (game != kMenuIndex) {
    // The flag is tested before it is cleared below, so the first minigame entered shows no
    // interstitial, and later ones do when the remote value is 1.
    if (Model::RemoteConfig::VALUE_SHOW_INTERSTITIAL_WHEN_ENTER == 1 && !Game::isFirstOnAds && root)
      root->ShowInterstitial();
    Game::isFirstOnAds = false;
  } else if (root) {
    root->ShowInterstitial();
  }
}

int NavigationServices::trackAfterFade(int game) {
  const CatalogueRow* row = Catalogue::global().row(game);
  // An index without a catalogue row gives 0, which musicAfterFade takes as no change of track.
  return row ? row->musicTrack : 0;
}

void NavigationServices::musicAfterFade(int game) {
  if (game != kMenuIndex) setVolume(MINIGAME_VOLUME);
  if (int track = trackAfterFade(game)) playTrack(track);
  // The menu volume is set after the track has started, the minigame volume before it.
  if (game == kMenuIndex) setVolume(MENU_VOLUME);
}

void NavigationServices::nativeAdAfterInterstitial() { requestNativeAdAfterInterstitial(); }

void NavigationServices::bannerAfterSceneChange() {
  if (Model::AdmobAds* ads = Model::AdmobAds::instance) ads->showAdmobBanner();
}

}  // namespace vb
