#pragma once

namespace vb {

// Adds the ads components (Admob, AdmobAds, NativeAdInitializer, the ad overlay) to the registry.
void registerAdsComponents();

}  // namespace vb
