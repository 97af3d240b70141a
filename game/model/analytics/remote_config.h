#pragma once
// Reads the interstitial spacing and the switch for an interstitial on entering a
// minigame from remote configuration, once, when created. The fetch completes on
// the client's worker thread; the values are checked and applied on the main thread.
#include <string>

#include "engine/core/events.h"
#include "engine/core/world.h"

namespace vb {
struct RemoteValue;
}

namespace vb::Model {

class RemoteConfig : public Component {
  VB_COMPONENT(RemoteConfig, Component)
 public:
  // Spacing until remote values arrive, and the range a remote spacing must keep to, in seconds.
  static constexpr int DEFAULT_SECONDS_INTERSTITIAL = 50;
  static constexpr int MIN_SECONDS_INTERSTITIAL = 10;
  static constexpr int MAX_SECONDS_INTERSTITIAL = 3600;

  // Remote key of the spacing between interstitials (whole seconds as text).
  std::string ID_SECONDS_INTERSTITIAL = "SECONDS_INTERSTITIAL_VEL_BROOKE1";
  // Remote key of the switch for an interstitial on entering a minigame (0 or 1 as text).
  std::string ID_SHOW_INTERSTITIAL_WHEN_ENTER = "SHOW_INTERSTITIAL_WHEN_ENTER_TO_GAME_VELBROOKE1";

  // The fetched spacing in seconds.
  int VALUE_SECONDS_INTERSTITIAL = DEFAULT_SECONDS_INTERSTITIAL;
  // 1 when the hub shows an interstitial on entering a minigame; 0 until fetched.
  static int VALUE_SHOW_INTERSTITIAL_WHEN_ENTER;
  // Text of the latest value read.
  std::string ID;

  // The checked spacing between interstitials in seconds (50 until fetched); also written to Admob::secondsToShow.
  static float secondsToShow();
  // Runs on the main thread after fetched values have been applied.
  static Event<> onValuesApplied;

  // Fetches; on success the two values are applied on the main thread.
  void RecoverRemoteValues();

  // Puts the statics back to their start values (tests).
  static void resetStatics();

 protected:
  void onCreate() override;

 private:
  void apply(const RemoteValue& seconds, const RemoteValue& enter);
  static float secondsToShow_;
};

}  // namespace vb::Model
