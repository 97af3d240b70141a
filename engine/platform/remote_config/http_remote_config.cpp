/*
 * Queues fetches for one lazily started worker, which downloads a JSON object and turns its
 * members into texts. Values pass through two stages: a good download fills fetched_, and
 * activateFetched copies that to active_, which getValue searches before the defaults. One mutex
 * guards the state shared by callers and worker; it is released during the web request and the
 * completions, so readers are not held up by the network.
 */
#include "engine/platform/remote_config/http_remote_config.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/deployment_settings.h"
#include "engine/platform/web.h"

namespace vb {
namespace {

// A key fit for a log line: printable ASCII, at most 60 characters.
std::string printableKey(const std::string& key) {
  std::string out;
  for (char c : key.substr(0, 60)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  return out;
}

}  // namespace

bool HttpRemoteConfig::readAnswer(const std::string& body, std::map<std::string, std::string>& values,
                                  std::string& error) {
  values.clear();
  nlohmann::json json;
  std::string why;
  if (!parseJsonText(body, json, why)) {
    error = "the answer is not JSON (" + why + ")";
    return false;
  }
  if (!json.is_object()) {
    error = "the answer is not a JSON object";
    return false;
  }
  // Kept members become text: true gives "true", 7 gives "7" and 2.50 gives "2.5". Integers are
  // dumped directly, so large ones lose no digits by passing through double.
  for (const auto& [key, value] : json.items()) {
    if (value.is_string())
      values[key] = value.get<std::string>();
    else if (value.is_boolean())
      values[key] = value.get<bool>() ? "true" : "false";
    else if (value.is_number_integer())
      values[key] = value.dump();
    else if (value.is_number())
      values[key] = remoteNumberText(value.get<double>());
    else
      Log::warning("remote config: '" + printableKey(key) + "' is neither a text, a number nor a boolean; skipped");
  }
  return true;
}

HttpRemoteConfig::HttpRemoteConfig(Web& web, std::string url) : web_(web), url_(std::move(url)) {}
HttpRemoteConfig::HttpRemoteConfig() : HttpRemoteConfig(Web::global()) {}

HttpRemoteConfig::~HttpRemoteConfig() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Notified and joined with the mutex released, because run needs it to see stopping_ and to
  // finish.
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void HttpRemoteConfig::setDefaults(const std::map<std::string, RemoteDefault>& defaults) {
  std::lock_guard lock(mutex_);
  // Merges by key: defaults registered earlier under other keys stay.
  for (const auto& [key, value] : defaults) defaults_[key] = value.text;
}

void HttpRemoteConfig::resetSettingsToDefaults() {
  std::lock_guard lock(mutex_);
  settings_ = RemoteConfigSettings{};
}

void HttpRemoteConfig::setSettings(const RemoteConfigSettings& settings) {
  std::lock_guard lock(mutex_);
  settings_ = settings;
}

void HttpRemoteConfig::fetch(double cacheExpirySeconds, FetchCallback onComplete) {
  std::lock_guard lock(mutex_);
  // A completion that asks for another fetch during shutdown queues nothing, so the worker's loop
  // can end.
  if (stopping_) return;
  jobs_.push_back(Job{cacheExpirySeconds, std::move(onComplete)});
  status_ = FetchStatus::Pending;
  // The thread starts with the first fetch; a client that never fetches has none.
  if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  wake_.notify_all();
}

FetchStatus HttpRemoteConfig::lastFetchStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

bool HttpRemoteConfig::activateFetched() {
  std::lock_guard lock(mutex_);
  // New values are handed over once: a second call without another download in between returns
  // false and leaves active_ alone.
  if (!fetchedNew_) return false;
  active_ = fetched_;
  fetchedNew_ = false;
  return true;
}

RemoteValue HttpRemoteConfig::getValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
  return {};
}

std::size_t HttpRemoteConfig::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + working_;
}

void HttpRemoteConfig::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // The wait ends with no jobs only when stopping, so jobs still queued at shutdown get their
    // completions before the thread returns.
    if (jobs_.empty()) return;
    // Every fetch waiting now is served by one download: the readers that start together ask once.
    std::deque<Job> batch;
    batch.swap(jobs_);
    working_ = batch.size();
    FetchResult result = FetchResult::Cancelled;
    if (stopping_) {
      status_ = FetchStatus::Failure;
    } else {
      double expiry = batch.front().cacheExpiry;
      // The strictest caller decides: with expiries of 3600 and 0 waiting, the batch uses 0 and
      // downloads afresh.
      for (const Job& job : batch) expiry = std::min(expiry, job.cacheExpiry);
      lock.unlock();
      result = download(expiry);
      lock.lock();
    }
    // Completions run unlocked because they may call back into the client, which takes this mutex.
    // working_ is cleared after them, so pending still counts the batch while they run.
    lock.unlock();
    for (Job& job : batch)
      if (job.onComplete) job.onComplete(result);
    lock.lock();
    working_ = 0;
  }
}

FetchResult HttpRemoteConfig::download(double cacheExpiry) {
  RemoteConfigSettings settings;
  {
    std::lock_guard lock(mutex_);
    auto now = std::chrono::steady_clock::now();
    // A recent enough success answers without a request and leaves fetchedNew_ as it is, so values
    // already activated are not offered again. An expiry of zero or less skips this shortcut.
    if (cacheExpiry > 0 && lastSuccess_ && std::chrono::duration<double>(now - *lastSuccess_).count() < cacheExpiry) {
      status_ = FetchStatus::Success;
      return FetchResult::Completed;
    }
    settings = settings_;
  }
  // Takes the mutex itself, so it must be called with the lock released.
  auto fail = [this] {
    std::lock_guard lock(mutex_);
    status_ = FetchStatus::Failure;
    return FetchResult::Failed;
  };

  std::string url = url_.empty() ? DeploymentSettings::global().getString("remote_config_url") : url_;
  if (url.empty()) {
    // toldOffline_ is used by the worker thread alone and needs no lock.
    if (!toldOffline_) Log::info("remote config: no remote_config_url; the defaults stay");
    toldOffline_ = true;
    return fail();
  }
  WebOptions options;
  options.timeoutSeconds = settings.fetchTimeoutSeconds;
  // Connecting may not outlast the whole fetch: the smaller of the two limits is taken.
  options.connectTimeoutSeconds = std::min(settings.fetchTimeoutSeconds, options.connectTimeoutSeconds);
  options.maxBytes = settings.maxBytes;
  WebResponse response = web_.getNow(url, options);
  if (!response.ok()) {
    Log::warning("remote config: the fetch failed (" + response.error + "); the values stay as they were");
    return fail();
  }
  std::map<std::string, std::string> values;
  std::string why;
  if (!readAnswer(response.body, values, why)) {
    Log::warning("remote config: " + why + "; the values stay as they were");
    return fail();
  }
  std::lock_guard lock(mutex_);
  // The new set replaces the old one whole, so a key missing from this answer falls back to its
  // default after activation. It is stored only once the whole body has parsed.
  fetched_ = std::move(values);
  fetchedNew_ = true;
  status_ = FetchStatus::Success;
  lastSuccess_ = std::chrono::steady_clock::now();
  return FetchResult::Completed;
}

}  // namespace vb
