#pragma once
// The persistent analytics component: resets the menu settings once per launch,
// registers the remote defaults and fetches the remote values, exposes the
// interstitial frequency of the scene-based menu, times the minigame scene being
// played, and reports the session when the game goes to the background or quits.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/analytics/analytics_client.h"
#include "engine/sched/routine.h"

namespace vb::Model {

class ZumtekoAnalytics : public Component {
  VB_COMPONENT(ZumtekoAnalytics, Component)
 public:
  // Remote key of the interstitial frequency, its default and the range a remote value must keep to.
  static constexpr const char* INTERSTITIAL_FREQ_KEY = "interstitial_freq";
  static constexpr float DEFAULT_INTERSTITIAL_FREQ = 4;
  static constexpr int MIN_INTERSTITIAL_FREQ = 1;
  static constexpr int MAX_INTERSTITIAL_FREQ = 50;
  // The menu-order key is this prefix and the product name, without spaces, in lower case.
  static constexpr const char* MENU_ORDER_PREFIX = "menu_order_";
  static const char* const DEFAULT_MENU_ORDER;
  // Settings reset at every launch.
  static constexpr const char* MENU_Y_POS_KEY = "MenuYPos";
  static constexpr const char* SCROLLED_MENU_KEY = "ScrolledMenu";
  static constexpr const char* PLAYED_MINIGAMES_KEY = "PlayedMinigames";

  // The application's product name, for the menu-order key.
  std::string productName = "Velbrooke";

  // The single component of the run.
  static ZumtekoAnalytics* instance;

  // Returns to the menu between two interstitials in the scene-based menu (remote, checked).
  float _interstitial_freq = DEFAULT_INTERSTITIAL_FREQ;
  // The remote menu order, comma-separated (checked); nothing orders the menu by it yet.
  std::string _menu_order;
  // The remote key of the menu order.
  std::string menu_orden_tag;
  // Name of the minigame scene being played.
  std::string playingMinigame;
  // Game time in seconds at which it started.
  float playInitTime = 0;
  // The analytics service's client.
  AnalyticsClient* app = nullptr;
  // Interstitials shown from the scene-based menu in this process.
  int interstitialCount = 0;
  // Reported with the session; nothing counts it yet.
  int playedGamesCount = 0;

  // Remembers the minigame scene and its start time (game seconds).
  void SetPlayingGame(const std::string& minigameName, float initTime);
  // Sends the engine-analytics event "minigame" with the whole seconds played.
  void SavePlayedTime();
  // Sends an event to the analytics service.
  void PushCustonEvent(const std::string& eventName, const AnalyticsParameters& eventParams);
  // Writes the text to the log.
  void AddDebugLog(const std::string& log);
  // Resets the fetch settings and fetches; the outcome is handled on the main thread.
  void InitRemoteConfig();
  // Main thread: takes the checked remote values, then waits a frame.
  Routine RefrectProperties();

  // The checked menu order, one entry each.
  const std::vector<std::string>& menuOrder() const { return menuOrder_; }
  // The interstitial frequency of the instance, or the default without one (for the ads rules).
  static float interstitialFrequency();

  // Puts the statics back to their start values (tests).
  static void resetStatics();

  // Also clears instance when a world is freed without destroying its objects one by one.
  ~ZumtekoAnalytics() override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  void onPause(bool paused) override;
  void onQuit() override;

 private:
  void startModules();
  void sendSession();
  std::vector<std::string> menuOrder_;
  bool sessionSent_ = false;  // sent on the way to the background, not yet back
};

}  // namespace vb::Model
