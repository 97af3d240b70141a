/*
 * Keeps the one ads SDK of the process, which starts as the desktop one unless another is set, and
 * passes it the game time each frame.
 */
#include "engine/platform/ads/ads_sdk.h"

#include "engine/core/world.h"
#include "engine/platform/ads/desktop_ads.h"
#include "engine/platform/global_service.h"

namespace vb {

namespace {
GlobalService<AdsSdk>& globalSdk() {
  static GlobalService<AdsSdk> sdk;
  return sdk;
}
}  // namespace

const char* adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::RewardedVideo:
      return "rewarded video";
    case AdKind::Native:
      return "native";
  }
  return "ad";
}

AdsSdk& AdsSdk::global() { return globalSdk().get<DesktopAdsSdk>(); }

void AdsSdk::setGlobal(std::unique_ptr<AdsSdk> sdk) { globalSdk().set(std::move(sdk)); }

AdsSdk* AdsSdk::globalIfMade() { return globalSdk().getIfMade(); }

void AdsSdkSystem::onFrameEnd(World& world) {
  // Asks only for an SDK that already exists, so a game without ads never creates one here.
  if (AdsSdk* sdk = AdsSdk::globalIfMade()) sdk->update(world.time().time);
}

}  // namespace vb
