/*
 * Turns two remote values into the interstitial spacing and the switch for entering a minigame.
 * Creation starts a fetch, whose callback activates and reads the values and posts copies of them
 * to the main thread. There apply checks and stores them, then raises onValuesApplied. A fetch
 * that does not complete posts nothing, so the values in use stay and the event is not raised.
 */
#include "game/model/analytics/remote_config.h"

#include "engine/core/log.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/remote_config/remote_config_client.h"
#include "engine/scene/reflect_impl.h"
#include "game/model/ads/admob.h"
#include "game/model/analytics/remote_values.h"

namespace vb::Model {

int RemoteConfig::VALUE_SHOW_INTERSTITIAL_WHEN_ENTER = 0;
float RemoteConfig::secondsToShow_ = static_cast<float>(RemoteConfig::DEFAULT_SECONDS_INTERSTITIAL);
Event<> RemoteConfig::onValuesApplied;

VB_REFLECT(RemoteConfig) {
  r.field("ID_SECONDS_INTERSTITIAL", &RemoteConfig::ID_SECONDS_INTERSTITIAL)
      .field("ID_SHOW_INTERSTITIAL_WHEN_ENTER", &RemoteConfig::ID_SHOW_INTERSTITIAL_WHEN_ENTER)
      .method("RecoverRemoteValues", &RemoteConfig::RecoverRemoteValues);
}

void RemoteConfig::onCreate() { RecoverRemoteValues(); }

void RemoteConfig::RecoverRemoteValues() {
  RemoteConfigClient* client = &RemoteConfigClient::global();
  Handle<RemoteConfig> self(this);
  // The callback gets its own copies of the keys and a handle instead of this, because the
  // component may be gone before the fetch ends.
  client->fetch(0, [client, self, secondsKey = ID_SECONDS_INTERSTITIAL,
                    enterKey = ID_SHOW_INTERSTITIAL_WHEN_ENTER](FetchResult result) {
    // Worker thread: only the client is touched here; the values go to the main thread.
    if (result != FetchResult::Completed) return;
    client->activateFetched();
    client->activateFetched();
    RemoteValue seconds = client->getValue(secondsKey);
    RemoteValue enter = client->getValue(enterKey);
    MainThreadQueue::global().post([self, seconds, enter] {
      if (RemoteConfig* me = self.get()) me->apply(seconds, enter);
    });
  });
}

// A spacing of 5 is below the minimum of 10 and is refused, while a switch of 1 from the same
// fetch is still stored.
void RemoteConfig::apply(const RemoteValue& seconds, const RemoteValue& enter) {
  // Each value is checked on its own: a bad one keeps its value, the other still applies.
  if (auto s = remoteWholeNumber("RemoteConfig", ID_SECONDS_INTERSTITIAL, seconds, MIN_SECONDS_INTERSTITIAL,
                                 MAX_SECONDS_INTERSTITIAL)) {
    // When both values pass, ID ends up holding the switch's text, since that one is handled
    // second.
    ID = seconds.asString();
    VALUE_SECONDS_INTERSTITIAL = *s;
    secondsToShow_ = static_cast<float>(*s);
    Admob::secondsToShow = secondsToShow_;
    Log::info(ID_SECONDS_INTERSTITIAL + " =====> " + std::to_string(*s));
  }
  if (auto e = remoteWholeNumber("RemoteConfig", ID_SHOW_INTERSTITIAL_WHEN_ENTER, enter, 0, 1)) {
    ID = enter.asString();
    VALUE_SHOW_INTERSTITIAL_WHEN_ENTER = *e;
    Log::info(ID_SHOW_INTERSTITIAL_WHEN_ENTER + " =====> " + std::to_string(*e));
  }
  Log::info("RemoteConfig FINISH");
  // Raised even if both values were refused, so a listener must not take it as proof of a change.
  onValuesApplied();
}

float RemoteConfig::secondsToShow() { return secondsToShow_; }

void RemoteConfig::resetStatics() {
  VALUE_SHOW_INTERSTITIAL_WHEN_ENTER = 0;
  secondsToShow_ = static_cast<float>(DEFAULT_SECONDS_INTERSTITIAL);
  onValuesApplied.clear();
}

}  // namespace vb::Model
