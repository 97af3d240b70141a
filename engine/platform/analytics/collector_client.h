#pragma once
// The desktop analytics client. Each event is checked, written as one line to the
// engine's analytics module (Analytics::record, source "service"), and queued in
// the data folder; the module's own custom events join the same queue. Batches of the oldest events are posted as JSON,
//   {"batch": "3f9c...", "events": [{"name": "session", "params": {"time": 61.5, ...}}, ...]}
// to the collector address through Web; a 2xx answer removes them, anything else
// keeps them and waits longer before the next try (capped). A batch that was not
// confirmed (a failed post, or a process killed before the answer) is sent again
// with the same events and the same "batch" id, random and kept in the queue file,
// so the collector drops repeats by it. Without an address the events just wait.
// Nothing that identifies the child or the device is sent: no ids of either (the
// batch id is new for every batch), no device names, no clock time.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/platform/analytics/analytics_client.h"
#include "engine/platform/analytics/event_queue.h"

namespace vb {

class Web;
class WebRequest;

// How batches are sent.
struct CollectorOptions {
  std::string url;             // the collector; empty: the "analytics_url" deployment setting (empty: offline)
  std::size_t batchSize = 50;  // most events in one post
  double sendInterval = 30;    // seconds between posts while fewer than a batch wait
  double retryFirst = 15;      // seconds before the first retry after a failed post
  double retryLongest = 600;   // longest wait between retries, seconds
};

class CollectorClient : public AnalyticsClient {
 public:
  // The queue file's name inside the data folder.
  static constexpr const char* kFileName = "analytics.db";

  // In memory until open(); posts through web (its results arrive on the main thread).
  explicit CollectorClient(Web& web, CollectorOptions options = {});
  CollectorClient();  // over Web::global()
  // Cancels a post in flight; its events stay queued.
  ~CollectorClient() override;

  // Keeps the queue in dataFolder/analytics.db, with what an earlier run left there.
  bool open(const std::string& dataFolder);

  void logEvent(const std::string& name, const AnalyticsParameters& params) override;
  // Checked like logEvent's and queued; the module has written it already.
  void logModuleEvent(const std::string& name, const nlohmann::json& params) override;
  // Posts a batch when one is due: a full batch, a flush, or sendInterval after the last
  // post; never before the retry time after a failure.
  void update(double now) override;
  void flush() override { flushRequested_ = true; }

  // Events waiting.
  std::size_t queued() const { return queue_.size(); }
  // A post is in flight.
  bool sending() const { return inFlight_ != nullptr; }
  // Failed posts in a row.
  int failures() const { return failures_; }
  EventQueue& queue() { return queue_; }
  const CollectorOptions& options() const { return options_; }

 private:
  std::string address() const;
  void post(double now);
  void finished(const WebRequest& request, long long lastId);

  Web& web_;
  CollectorOptions options_;
  EventQueue queue_;
  std::shared_ptr<WebRequest> inFlight_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  double now_ = 0;            // game seconds of the latest update
  double lastPost_ = -1e300;  // game seconds of the last post
  double retryAt_ = -1e300;   // no post before this, after a failure
  int failures_ = 0;
  bool flushRequested_ = false;
};

}  // namespace vb
