#pragma once
// A world for the analytics and remote-configuration tests: settings in memory,
// the main-thread queue drained at frame begin, a remote-configuration client on a
// local server (or none), and an analytics client that writes events down.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/analytics.h"
#include "engine/platform/analytics/analytics_client.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/remote_config/http_remote_config.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/web.h"
#include "game/model/ads/admob.h"
#include "game/model/analytics/remote_config.h"
#include "game/model/analytics/zumteko_analytics.h"

namespace vb::test {

// Keeps every event logged to the analytics service.
class RecordingClient : public AnalyticsClient {
 public:
  struct Logged {
    std::string name;
    AnalyticsParameters params;
  };
  explicit RecordingClient(std::vector<Logged>* out) : out_(out) {}
  void logEvent(const std::string& name, const AnalyticsParameters& params) override {
    out_->push_back({name, params});
  }

 private:
  std::vector<Logged>* out_;
};

class AnalyticsFixture : public ::testing::Test {
 protected:
  AnalyticsFixture() {
    SettingsStore::global().useMemory();
    Analytics::clearRecent();
    Web::global().setAllowInsecureLoopback(true);
    AnalyticsClient::setGlobal(std::make_unique<RecordingClient>(&logged));
    useRemote({});
    resetStatics();
    world.addSystem<MainThreadQueueSystem>();
  }
  ~AnalyticsFixture() override {
    RemoteConfigClient::setGlobal(nullptr);  // waits for its worker
    AnalyticsClient::setGlobal(nullptr);
    MainThreadQueue::global().drain();
    resetStatics();
    Web::global().setAllowInsecureLoopback(false);
    SettingsStore::global().useMemory();
    Analytics::clearRecent();
  }
  static void resetStatics() {
    Model::ZumtekoAnalytics::resetStatics();
    Model::RemoteConfig::resetStatics();
    Model::Admob::secondsToShow = Model::RemoteConfig::DEFAULT_SECONDS_INTERSTITIAL;
  }

  // A fresh remote-configuration client fetching from url ("" for none); what the last one
  // queued for the main thread is dropped.
  void useRemote(const std::string& url) {
    auto client = std::make_unique<HttpRemoteConfig>(Web::global(), url);
    remote = client.get();
    RemoteConfigClient::setGlobal(std::move(client));
    MainThreadQueue::global().drain();
  }
  // Waits, without running frames, until the client's fetches have completed.
  void waitForFetches() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (remote->pending() > 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(remote->pending(), 0u) << "the fetches never completed";
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(1 / 60.0f);
  }

  World world;
  std::vector<RecordingClient::Logged> logged;
  HttpRemoteConfig* remote = nullptr;
};

}  // namespace vb::test
