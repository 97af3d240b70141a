/*
 * Supplies the analytics names by catalogue index and reads the ad and package identifiers from
 * the deployment settings.
 */
#include "game/shell/game_data.h"

#include "engine/platform/deployment_settings.h"

namespace vb {

const std::vector<std::string>& GameData::appNames() {
  // Position is the key, so entries can't be removed or reordered without renaming later indexes.
  // Names are not unique: "bubble" stands at both 8 and 17.
  static const std::vector<std::string> names = {
      "main",           "phone",     "unicorn", "none",       "none",      "none",      "puzzle",
      "paint",          "bubble",    "fairy",   "lines",      "chat",      "balloon",   "firework",
      "puginstruments", "jelly",     "turtle",  "bubble",     "eatball",   "sunflower", "spinner",
      "inflate",        "dron",      "buttons", "hammer",     "milkshake", "blocks",    "hiddencoin",
      "catchingpug",    "magicwand", "hole",    "fruitninja", "vacuum",    "pinball",   "restaurant"};
  return names;
}

std::string GameData::appName(int index) {
  const auto& names = appNames();
  // Index 34 gives "restaurant"; -1 and 35 both give an empty string instead of reading outside
  // the list.
  return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
}

namespace {
// Looked up again on each call; nothing is cached here.
std::string setting(const char* key) { return DeploymentSettings::global().getString(key); }
}  // namespace

std::string GameData::ADMOB_ANDROID_APP_ID() { return setting("admob_android_app_id"); }
std::string GameData::ADMOB_ANDROID_BANNER_ID() { return setting("admob_android_banner_id"); }
std::string GameData::ADMOB_ANDROID_INTERSTICIAL_ID() { return setting("admob_android_interstitial_id"); }
std::string GameData::ADMOB_ANDROID_VIDEO_ID() { return setting("admob_android_video_id"); }
std::string GameData::ADMOB_IOS_BANNER_ID() { return setting("admob_ios_banner_id"); }
std::string GameData::ADMOB_IOS_INTERSTICIAL_ID() { return setting("admob_ios_interstitial_id"); }
std::string GameData::ADMOB_IOS_VIDEO_ID() { return setting("admob_ios_video_id"); }
std::string GameData::PACKAGE_ID() { return setting("package_id"); }

// Indexes 3, 4 and 5 are the ones named "none" in appNames, so a change to either place needs a
// look at the other.
bool isUntimedMinigame(int index) { return index == 0 || index == 3 || index == 4 || index == 5; }

}  // namespace vb
