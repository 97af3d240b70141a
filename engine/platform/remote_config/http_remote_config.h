#pragma once
// The desktop remote-configuration client: a fetch GETs one JSON object of
// key -> value (texts, numbers, booleans) from the "remote_config_url" deployment
// setting on a worker thread of its own, through Web's rules (https, or loopback
// http when allowed); fetches asked for while one waits share its download. Without an address every fetch fails at
// once: the game runs on its defaults. Members of another type are skipped with a warning naming the key.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/platform/remote_config/remote_config_client.h"

namespace vb {

class Web;

class HttpRemoteConfig : public RemoteConfigClient {
 public:
  // url empty: the "remote_config_url" deployment setting at each fetch.
  explicit HttpRemoteConfig(Web& web, std::string url = {});
  HttpRemoteConfig();  // over Web::global()
  // Fetches not yet begun complete as cancelled; one under way is waited for.
  ~HttpRemoteConfig() override;

  void setDefaults(const std::map<std::string, RemoteDefault>& defaults) override;
  void resetSettingsToDefaults() override;
  void setSettings(const RemoteConfigSettings& settings) override;
  void fetch(double cacheExpirySeconds, FetchCallback onComplete) override;
  FetchStatus lastFetchStatus() const override;
  bool activateFetched() override;
  RemoteValue getValue(const std::string& key) const override;

  // Fetches waiting or under way.
  std::size_t pending() const;

  // The values of an answer's body, as texts; false with the reason when the body is
  // not one JSON object. Members of another type are skipped with a warning.
  static bool readAnswer(const std::string& body, std::map<std::string, std::string>& values, std::string& error);

 private:
  struct Job {
    double cacheExpiry;
    FetchCallback onComplete;
  };
  void run();
  FetchResult download(double cacheExpiry);

  Web& web_;
  std::string url_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::size_t working_ = 0;  // fetches being served by the download under way
  bool stopping_ = false;
  RemoteConfigSettings settings_;
  FetchStatus status_ = FetchStatus::NoFetchYet;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  bool fetchedNew_ = false;   // fetched_ holds values not yet activated
  bool toldOffline_ = false;  // the missing address has been logged
  std::optional<std::chrono::steady_clock::time_point> lastSuccess_;
  std::thread worker_;
};

}  // namespace vb
