#pragma once
// The static catalogue: the analytics name of each catalogue index and the ad
// and cross-promotion settings.
#include <string>
#include <vector>

namespace vb {

struct GameData {
  // Analytics name by catalogue index; 35 entries (the restaurant is 34).
  static const std::vector<std::string>& appNames();
  // The name of an index, or "" outside the catalogue.
  static std::string appName(int index);

  // The app's identifiers at the mobile ads service (deployment settings).
  static std::string ADMOB_ANDROID_APP_ID();
  static std::string ADMOB_ANDROID_BANNER_ID();
  static std::string ADMOB_ANDROID_INTERSTICIAL_ID();
  static std::string ADMOB_ANDROID_VIDEO_ID();
  static std::string ADMOB_IOS_BANNER_ID();
  static std::string ADMOB_IOS_INTERSTICIAL_ID();
  static std::string ADMOB_IOS_VIDEO_ID();
  // Ad requests are tagged as child-directed.
  static constexpr bool ADMOB_TAG_FOR_CHILD = true;
  // Minigames between two interstitials.
  static constexpr int TIMES_TO_INTERSTITIAL = 3;
  // Whether the banner shows as soon as the ads start.
  static constexpr bool SHOW_BANNER_ON_INIT = false;

  // The app's name as a referral source of the cross-promotion panel.
  static constexpr const char* ZUMTEKOADS_SOURCE = "velbrooke";
  // The app's own package identifier (deployment setting).
  static std::string PACKAGE_ID();
};

// Catalogue indexes the hub treats specially.
inline constexpr int kMenuIndex = 0;
inline constexpr int kRestaurantIndex = 34;

// Indexes whose play time is neither measured nor reported (the menu and the shower stages).
bool isUntimedMinigame(int index);

}  // namespace vb
