/*
 * Sets up remote tuning for the menu, keeps the play-time and session figures, and sends them as
 * events. onCreate builds the menu-order key, which startModules, called from onStart, needs to
 * register the defaults before it fetches. The fetch callback activates the values and hands over
 * to the main thread, where RefrectProperties checks and stores them. The first component to start
 * becomes instance and later ones destroy their objects. sessionSent_ links pausing and quitting,
 * so one trip to the background reports one session.
 */
#include "game/model/analytics/zumteko_analytics.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/remote_config/remote_config_client.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/reflect_impl.h"
#include "game/model/analytics/remote_values.h"
#include "game/model/game_data.h"

namespace vb::Model {

ZumtekoAnalytics* ZumtekoAnalytics::instance = nullptr;

const char* const ZumtekoAnalytics::DEFAULT_MENU_ORDER =
    "MgPrincessCall,MgPrincessDressing2,MgPrincessDraw,MgPrincessChat,MgCakeDecoration,MgNailSalon,MgPrincessSpa,"
    "MgPrincessHideAndSeek,MgMagicShapes,MgCastleBuild,MgPrincessGarden,MgPrincessMarket,MgVacuumFinder,MgKingPig,"
    "MgCatchingPug,MgParticles,MgEaterMonster,MgGashapaw,MgFinderDog,MgHiddenCat";

namespace {

// to_chars gives the shortest text that reads back as the same double, so 4 prints as "4" and not
// "4.000000".
std::string shortText(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// Returns one more entry than there are commas, so an empty text gives one empty entry. Nothing is
// trimmed or checked, unlike in remoteMenuOrder; it is used here for the built-in order.
std::vector<std::string> splitCommas(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    out.push_back(text.substr(start, comma - start));
  out.push_back(text.substr(start));
  return out;
}

}  // namespace

VB_REFLECT(ZumtekoAnalytics) {
  r.field("productName", &ZumtekoAnalytics::productName)
      .method("SavePlayedTime", &ZumtekoAnalytics::SavePlayedTime)
      .method("InitRemoteConfig", &ZumtekoAnalytics::InitRemoteConfig)
      .method("RefrectProperties", &ZumtekoAnalytics::RefrectProperties);
}

void ZumtekoAnalytics::onCreate() {
  // A later copy must leave the settings alone, or loading a scene that holds one would wipe the
  // menu position and the played count in mid-run.
  if (instance) return;
  SettingsStore& settings = SettingsStore::global();
  settings.setFloat(MENU_Y_POS_KEY, 0.0f);
  settings.setInt(SCROLLED_MENU_KEY, 0);
  settings.setInt(PLAYED_MINIGAMES_KEY, 0);
  // A product name "My Game" gives the key "menu_order_mygame"; the default name gives
  // "menu_order_velbrooke".
  std::string product;
  for (char c : productName)
    if (c != ' ') product += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  menu_orden_tag = MENU_ORDER_PREFIX + product;
  Log::info("----------------------------*** " + menu_orden_tag);
}

void ZumtekoAnalytics::onStart() {
  // A duplicate destroys its whole object, not just this component, and returns before it can
  // start a second fetch.
  if (instance && instance != this) {
    object().destroy();
    return;
  }
  instance = this;
  // Only an object without a parent is registered to survive loads; a child is left to whatever
  // happens to its parent.
  if (!object().parent()) world().keepAcrossLoads(object());
  startModules();
}

void ZumtekoAnalytics::onDestroy() {
  // The test matters when a duplicate is destroyed: it must not clear the pointer to the surviving
  // component.
  if (instance == this) instance = nullptr;
}

ZumtekoAnalytics::~ZumtekoAnalytics() {
  if (instance == this) instance = nullptr;
}

void ZumtekoAnalytics::startModules() {
  app = &AnalyticsClient::global();
  // The defaults are registered before the fetch, and the built-in order is filled in at once, so
  // menuOrder() has entries while the fetch runs and if it fails.
  RemoteConfigClient::global().setDefaults(
      {{INTERSTITIAL_FREQ_KEY, static_cast<double>(DEFAULT_INTERSTITIAL_FREQ)}, {menu_orden_tag, DEFAULT_MENU_ORDER}});
  _menu_order = DEFAULT_MENU_ORDER;
  menuOrder_ = splitCommas(_menu_order);
  InitRemoteConfig();
}

void ZumtekoAnalytics::InitRemoteConfig() {
  RemoteConfigClient* client = &RemoteConfigClient::global();
  client->resetSettingsToDefaults();
  Handle<ZumtekoAnalytics> self(this);
  client->fetch(0, [client, self](FetchResult result) {
    // Worker thread: activate here, so the values are in place before the main thread reads them.
    bool ok = result == FetchResult::Completed;
    client->activateFetched();
    // The result crosses threads as a plain bool and the component as a handle, which is looked up
    // on the main thread because the component may have been destroyed meanwhile.
    MainThreadQueue::global().post([self, ok] {
      if (!ok) {
        Log::info("Failed remote config");
        return;
      }
      Log::info("Completed remote config.");
      ZumtekoAnalytics* me = self.get();
      // On an inactive object the routine is not started, so the fetched values are not taken over
      // and the current ones stay.
      if (me && me->object().activeInHierarchy()) me->startRoutine(me->RefrectProperties(), "RefrectProperties");
    });
  });
}

// The two values are checked independently, so a refused frequency does not block a good menu
// order. The log lines print what is in use afterwards, whether remote or default.
Routine ZumtekoAnalytics::RefrectProperties() {
  Log::info("RefrectProperties");
  RemoteConfigClient& client = RemoteConfigClient::global();
  const std::string reader = "ZumtekoAnalytics";
  if (auto freq = remoteWholeNumber(reader, INTERSTITIAL_FREQ_KEY, client.getValue(INTERSTITIAL_FREQ_KEY),
                                    MIN_INTERSTITIAL_FREQ, MAX_INTERSTITIAL_FREQ))
    _interstitial_freq = static_cast<float>(*freq);
  Log::info("interstitial_freq = " + shortText(_interstitial_freq));
  RemoteValue order = client.getValue(menu_orden_tag);
  // The number of app names bounds the indexes: with 20 names, 19 is accepted and 20 refuses the
  // whole order.
  if (auto entries = remoteMenuOrder(reader, menu_orden_tag, order, static_cast<int>(GameData::appNames().size()))) {
    menuOrder_ = std::move(*entries);
    // The text is rebuilt from the trimmed entries, so "A, B" is stored as "A,B" and matches
    // menuOrder_.
    _menu_order.clear();
    for (const auto& entry : menuOrder_) _menu_order += (_menu_order.empty() ? "" : ",") + entry;
  }
  Log::info("menu_order = " + _menu_order);
  co_await nextFrame();
}

void ZumtekoAnalytics::SetPlayingGame(const std::string& minigameName, float initTime) {
  playingMinigame = minigameName;
  playInitTime = initTime;
  Log::info("Starting playing " + minigameName + " at " + shortText(initTime));
}

void ZumtekoAnalytics::SavePlayedTime() {
  if (playingMinigame.empty()) {
    Log::info("SavePlayedTime: no minigame scene is being played");
    return;
  }
  // The cast drops the fraction: started at 10.5 and saved at 73.25 gives 62.75, sent as 62. The
  // second parameter's name contains the minigame, as in "time-MgKingPig".
  int seconds = static_cast<int>(static_cast<float>(world().time().time) - playInitTime);
  Analytics::customEvent("minigame", {{"name", playingMinigame}, {"time-" + playingMinigame, seconds}});
}

// app is set in startModules; before that the global client is used, so an event may be pushed
// early.
void ZumtekoAnalytics::PushCustonEvent(const std::string& eventName, const AnalyticsParameters& eventParams) {
  (app ? *app : AnalyticsClient::global()).logEvent(eventName, eventParams);
  Log::info("Pushing event: " + eventName);
}

void ZumtekoAnalytics::AddDebugLog(const std::string& log) { Log::info(log); }

float ZumtekoAnalytics::interstitialFrequency() {
  return instance ? instance->_interstitial_freq : DEFAULT_INTERSTITIAL_FREQ;
}

// The flag follows the pause state: a second pause without a resume sends nothing, and a resume
// clears it so the next pause reports again. The flush comes after sendSession so that it covers
// the session event.
void ZumtekoAnalytics::onPause(bool paused) {
  if (instance != this) return;
  // A phone rarely reports quitting: the session goes out on the way to the background.
  if (paused && !sessionSent_) {
    sendSession();
    (app ? *app : AnalyticsClient::global()).flush();
  }
  sessionSent_ = paused;
}

void ZumtekoAnalytics::onQuit() {
  // Quitting from the background adds no second report, because the pause has already set the
  // flag.
  if (instance == this && !sessionSent_) sendSession();
  sessionSent_ = true;
}

// The counts are not reset here, so a later report in the same run holds running totals, not the
// change since the last one.
void ZumtekoAnalytics::sendSession() {
  double time = world().time().time;
  PushCustonEvent("session", {{"time", time},
                              {"interstitial-count", static_cast<long long>(interstitialCount)},
                              {"played-count", static_cast<long long>(playedGamesCount)}});
  Log::info("Session\nTime: " + shortText(time) + "\nInterstitialCount:" + std::to_string(interstitialCount) +
            "\nPlayedGamesCount: " + std::to_string(playedGamesCount));
}

void ZumtekoAnalytics::resetStatics() { instance = nullptr; }

}  // namespace vb::Model
