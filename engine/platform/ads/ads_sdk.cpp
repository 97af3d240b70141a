#include "engine/platform/ads/ads_sdk.h"

#include <mutex>

#include "engine/core/world.h"
#include "engine/platform/ads/desktop_ads.h"

namespace vb {

namespace {
std::mutex globalMutex;
std::unique_ptr<AdsSdk>& globalSdk() {
  static std::unique_ptr<AdsSdk> sdk;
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

AdsSdk& AdsSdk::global() {
  std::lock_guard lock(globalMutex);
  auto& sdk = globalSdk();
  if (!sdk) sdk = std::make_unique<DesktopAdsSdk>();
  return *sdk;
}

void AdsSdk::setGlobal(std::unique_ptr<AdsSdk> sdk) {
  std::unique_ptr<AdsSdk> old;
  {
    std::lock_guard lock(globalMutex);
    old = std::move(globalSdk());
    globalSdk() = std::move(sdk);
  }
  // The old SDK stops its thread outside the lock.
}

AdsSdk* AdsSdk::globalIfMade() {
  std::lock_guard lock(globalMutex);
  return globalSdk().get();
}

void AdsSdkSystem::onFrameEnd(World& world) {
  if (AdsSdk* sdk = AdsSdk::globalIfMade()) sdk->update(world.time().time);
}

}  // namespace vb
