/*
 * Checks events, stores them in the queue and posts the oldest ones in batches, one request at a
 * time. The per-frame update decides whether a post is due, post builds and sends it, and finished
 * either removes the sent rows or sets a later retry time. Rows leave the queue for a post only
 * after a successful answer, so a cancelled or failed request leaves them in place.
 */
#include "engine/platform/analytics/collector_client.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/deployment_settings.h"
#include "engine/platform/web.h"

namespace vb {

CollectorClient::CollectorClient(Web& web, CollectorOptions options) : web_(web), options_(std::move(options)) {
  // A batch size of 0 would make nextBatch return nothing, and no event would ever be posted.
  options_.batchSize = std::max<std::size_t>(1, options_.batchSize);
}

CollectorClient::CollectorClient() : CollectorClient(Web::global()) {}

// The flag is cleared before the cancel, so a completion callback that runs during or after it
// does not touch this object.
CollectorClient::~CollectorClient() {
  *alive_ = false;
  if (inFlight_) inFlight_->cancel();
}

bool CollectorClient::open(const std::string& dataFolder) {
  // The running request refers to row ids of the old queue. Forgetting it keeps a late answer from
  // removing rows with the same ids from the newly opened one.
  if (inFlight_) {
    inFlight_->cancel();
    inFlight_.reset();
  }
  return queue_.open((std::filesystem::path(dataFolder) / kFileName).string());
}

namespace {

// Whether the collector can take an event; logs why not.
bool sendable(const std::string& name, const nlohmann::json& params) {
  if (!isAnalyticsName(name)) {
    Log::error("analytics: an event name must be 1 to 40 letters, digits, '_' or '-'; event dropped");
    return false;
  }
  for (const auto& [key, value] : params.items()) {
    if (!isAnalyticsName(key)) {
      Log::error("analytics: event '" + name + "' has a parameter name that cannot be sent; event dropped");
      return false;
    }
    // JSON has no NaN or infinity; the library would write them as null.
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
      Log::error("analytics: event '" + name + "' parameter '" + key + "' is not a finite number; event dropped");
      return false;
    }
  }
  return true;
}

std::string text(const nlohmann::json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void CollectorClient::logEvent(const std::string& name, const AnalyticsParameters& params) {
  nlohmann::json json = analyticsParamsJson(params);
  if (!sendable(name, json)) return;
  Analytics::record("service", name, json);
  queue_.push(name, text(json));
}

void CollectorClient::logModuleEvent(const std::string& name, const nlohmann::json& params) {
  // Anything but an object counts as no parameters. Unlike logEvent, this does not call
  // Analytics::record, which would write the event a second time.
  const nlohmann::json json = params.is_object() ? params : nlohmann::json::object();
  if (!sendable(name, json)) return;
  queue_.push(name, text(json));
}

std::string CollectorClient::address() const {
  return options_.url.empty() ? DeploymentSettings::global().getString("analytics_url") : options_.url;
}

void CollectorClient::update(double now) {
  now_ = now;
  if (inFlight_ || now < retryAt_) return;
  std::size_t waiting = queue_.size();
  if (waiting == 0) {
    flushRequested_ = false;
    return;
  }
  // With a batch size of 50 and an interval of 30, ten events last posted at 100 wait until 130,
  // while fifty go at once. lastPost_ starts far in the past, so the first event does not wait for
  // the interval.
  if (waiting < options_.batchSize && !flushRequested_ && now < lastPost_ + options_.sendInterval) return;
  flushRequested_ = false;
  if (address().empty()) {
    lastPost_ = now;  // offline: look at the setting again after the interval
    return;
  }
  post(now);
}

void CollectorClient::post(double now) {
  EventQueue::Batch batch = queue_.nextBatch(options_.batchSize);
  const auto& rows = batch.rows;
  if (rows.empty()) return;
  nlohmann::json events = nlohmann::json::array();
  for (const auto& row : rows) {
    // With exceptions off, unreadable text gives a discarded value, which is not an object and
    // becomes {}. One bad row therefore cannot hold up the rows behind it.
    nlohmann::json params = nlohmann::json::parse(row.params, nullptr, false);
    if (!params.is_object()) params = nlohmann::json::object();
    events.push_back({{"name", row.name}, {"params", std::move(params)}});
  }
  nlohmann::json body = {{"batch", batch.id}, {"events", std::move(events)}};
  lastPost_ = now;
  // The last id is enough to confirm the batch, since its rows are the oldest ones in id order.
  // Events pushed while the post is running get higher ids and stay.
  long long lastId = rows.back().id;
  inFlight_ = web_.postJson(address(), text(body));
  inFlight_->onDone = [this, alive = alive_, lastId](const WebRequest& r) {
    if (*alive) finished(r, lastId);
  };
}

void CollectorClient::finished(const WebRequest& request, long long lastId) {
  if (inFlight_.get() != &request) return;  // a request the queue no longer waits for
  inFlight_.reset();
  if (request.ok()) {
    queue_.removeThrough(lastId);
    if (failures_ > 0) Log::info("analytics: the collector takes events again");
    failures_ = 0;
    retryAt_ = -1e300;
    return;
  }
  // One warning when posting starts failing, then quiet retries that wait longer each time.
  if (failures_ == 0)
    Log::warning("analytics: the collector did not take a batch (" + request.error() + "); the events stay queued");
  ++failures_;
  // With a first wait of 15 and a cap of 600 the waits are 15, 30, 60, 120, 240, 480, then 600,
  // since 960 is over the cap. The exponent stops at 30 to keep the power bounded during a long
  // outage.
  double wait = options_.retryFirst * std::pow(2.0, std::min(failures_ - 1, 30));
  retryAt_ = now_ + std::min(wait, options_.retryLongest);
}

}  // namespace vb
