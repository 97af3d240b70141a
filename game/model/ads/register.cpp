/*
 * Adds the four ads component types to the global component registry in one call, with one add
 * line per type.
 */
#include "game/model/ads/register.h"

#include "engine/core/reflect.h"
#include "game/model/ads/admob.h"
#include "game/model/ads/admob_ads.h"
#include "game/model/ads/ads_overlay.h"
#include "game/model/ads/native_ad_initializer.h"

namespace vb {

void registerAdsComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<Model::Admob>();
  registry.add<Model::AdmobAds>();
  registry.add<Model::NativeAdInitializer>();
  registry.add<Model::AdsOverlay>();
}

}  // namespace vb
