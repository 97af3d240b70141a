#pragma once
// The services' steps in the hub's switches and the loading screen's
// transitions: the banner, the interstitial rules, a fresh native ad after an
// interstitial, and the music track and volume of each minigame.
#include "engine/core/handle.h"

namespace vb {

class Game;

class NavigationServices {
 public:
  // Volume of the music in the menu and in a minigame.
  static constexpr float MENU_VOLUME = 0.75f;
  static constexpr float MINIGAME_VOLUME = 0.3f;

  // Fills the hub's and the loading screen's hooks for `hub` (its music player); the
  // Back key's closes the services root's parental gate.
  static void install(Game& hub);
  // Empties them again (tests).
  static void uninstall();

  // The steps, each at the place its name says (the index asked for).
  static void bannerBeforeSelect(int game);
  static void musicBeforeSwitch(int game);
  static void musicAfterInit(int game);
  static void adsBeforeDelay(int game);
  static void musicAfterFade(int game);
  // After uncovering in a simple transition.
  static void nativeAdAfterInterstitial();
  // Before uncovering after a scene change.
  static void bannerAfterSceneChange();

  // The track a faded switch to `game` plays (its catalogue row's); 0 leaves the track playing.
  static int trackAfterFade(int game);

 private:
  static void setVolume(float volume);
  static Handle<Game> hub_;
};

}  // namespace vb
