/*
 * Answers questions about the app's names and identifiers by reading the catalogue table and the
 * deployment settings afresh on each call. Nothing is cached here, so both sources must be ready
 * before the first call.
 */
#include "game/model/game_data.h"

#include "engine/platform/deployment_settings.h"
#include "game/model/catalogue.h"

namespace vb {

std::vector<std::string> GameData::appNames() {
  std::vector<std::string> names;
  for (const CatalogueRow& row : Catalogue::global().rows()) names.push_back(row.analyticsName);
  return names;
}

std::string GameData::appName(int index) { return Catalogue::global().analyticsName(index); }

namespace {
// Copies the value out under its key, so callers own the string they get.
std::string setting(const char* key) { return DeploymentSettings::global().getString(key); }
}  // namespace

std::string GameData::ADMOB_ANDROID_APP_ID() { return setting("admob_android_app_id"); }
std::string GameData::ADMOB_ANDROID_BANNER_ID() { return setting("admob_android_banner_id"); }
// The key is spelled "interstitial", unlike the method name, and only the key matters for the
// lookup.
std::string GameData::ADMOB_ANDROID_INTERSTICIAL_ID() { return setting("admob_android_interstitial_id"); }
std::string GameData::ADMOB_ANDROID_VIDEO_ID() { return setting("admob_android_video_id"); }
std::string GameData::ADMOB_IOS_BANNER_ID() { return setting("admob_ios_banner_id"); }
std::string GameData::ADMOB_IOS_INTERSTICIAL_ID() { return setting("admob_ios_interstitial_id"); }
std::string GameData::ADMOB_IOS_VIDEO_ID() { return setting("admob_ios_video_id"); }
std::string GameData::PACKAGE_ID() { return setting("package_id"); }

}  // namespace vb
