#pragma once
// A world for the ads tests: the desktop ads SDK over test settings (answers in
// the same frame unless a test sets a latency), the main-thread queue and the
// SDK's timers as systems, a recording analytics client, and fresh ad statics.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/ads/desktop_ads.h"
#include "engine/platform/analytics/analytics_client.h"
#include "engine/platform/deployment_settings.h"
#include "engine/platform/main_thread_queue.h"
#include "game/model/ads/admob.h"
#include "game/model/ads/admob_ads.h"
#include "game/model/ads/native_ad_initializer.h"
#include "game/shell/game_loading_screen.h"

namespace vb::test {

// Keeps every event the game logs with the analytics service client.
class AdsAnalyticsRecorder : public AnalyticsClient {
 public:
  void logEvent(const std::string& name, const AnalyticsParameters& params) override {
    names.push_back(name);
    parameters.push_back(params);
  }
  std::vector<std::string> names;
  std::vector<AnalyticsParameters> parameters;
};

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    MainThreadQueue::global().drain();
    settings(R"({"admob_android_banner_id": "banner-unit", "admob_android_interstitial_id": "inter-unit",
                 "admob_android_video_id": "", "admob_ios_banner_id": "", "admob_ios_interstitial_id": "",
                 "admob_ios_video_id": "", "admob_android_native_id": "native-unit",
                 "ads_desktop_latency_seconds": 0, "ads_desktop_error": "", "ads_desktop_fill_rate": 1,
                 "ads_retry_first_seconds": 2, "ads_retry_max_seconds": 8})");
    auto owned = std::make_unique<DesktopAdsSdk>(DeploymentSettings::global());
    sdk = owned.get();
    HouseAds ads;
    ads.banners = {"ads/banner-unicorn.svg"};
    ads.interstitials = {"ads/interstitial-castle.svg"};
    ads.natives = {{"ads/native-icon-paint.svg", "ads/ad-choices.svg", "Rainbow Paint", "Colour the unicorn.",
                    "Velbrooke Studio", "Play"}};
    sdk->setInventory(ads);
    AdsSdk::setGlobal(std::move(owned));
    auto recorder = std::make_unique<AdsAnalyticsRecorder>();
    analytics = recorder.get();
    AnalyticsClient::setGlobal(std::move(recorder));
    world.addSystem<MainThreadQueueSystem>();
    world.addSystem<AdsSdkSystem>();
  }

  void settings(const std::string& json) { ASSERT_TRUE(DeploymentSettings::global().merge(json, "test")); }
  // Runs frames of 1/60 s for about `seconds` of game time.
  void run(double seconds) {
    int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) world.runFrame(1 / 60.0f);
  }
  // Starts the wrapper as the services root does and lets it start.
  Model::Admob& startAdmob() {
    Model::Admob::Init();
    Model::Admob::instance->setTimesToShowInterstitial(3);
    run(0.1);
    return *Model::Admob::instance;
  }
  // Requests of one kind the SDK received so far.
  int requests(AdKind kind) const {
    int n = 0;
    for (const auto& r : sdk->requests()) n += r.kind == kind;
    return n;
  }

  // Puts the ad statics and services back as a new run finds them; runs after the world is gone.
  struct Restore {
    Restore() { reset(); }
    ~Restore() {
      reset();
      AdsSdk::setGlobal(nullptr);
      AnalyticsClient::setGlobal(nullptr);
      DeploymentSettings::global().clear();
      MainThreadQueue::global().drain();
    }
    static void reset() {
      Model::Admob::instance = nullptr;
      Model::Admob::resetStatics();
      Model::AdmobAds::instance = nullptr;
      Model::NativeAdInitializer::instance = nullptr;
      Model::NativeAdInitializer::nativeLoaded = false;
      Model::NativeAdInitializer::loadingScreenAllows = nullptr;
      GameLoadingScreen::canShowNative = false;
    }
  } restore;

 public:
  DesktopAdsSdk* sdk = nullptr;
  AdsAnalyticsRecorder* analytics = nullptr;
  World world;
};

}  // namespace vb::test
