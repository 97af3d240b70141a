#pragma once
// The analytics name of each catalogue index (from the catalogue table) and the
// ad and cross-promotion settings.
#include <string>
#include <vector>

namespace vb {

struct GameData {
  // Analytics name by catalogue index, one entry per row of the catalogue table.
  static std::vector<std::string> appNames();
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

// The main menu's catalogue index.
inline constexpr int kMenuIndex = 0;

}  // namespace vb
