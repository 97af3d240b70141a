#pragma once
// Web requests through libcurl on a worker thread. A call returns at once with a
// request handle; its result is handed to the main thread through the
// MainThreadQueue, so done() turns true, and onDone runs, during a frame:
//
//   auto req = Web::global().getText(host + "/assets/privacy-policy.txt");
//   co_await untilDone(req);
//   if (req->ok()) text->setText(req->body());
//
// Only https addresses are fetched; plain http only to a loopback address
// (127.x.x.x, ::1, localhost) and only when allowInsecureLoopback is set (tests).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sched/routine.h"

namespace vb {

class MainThreadQueue;

// Limits of one request.
struct WebOptions {
  double timeoutSeconds = 15;         // the whole transfer, seconds
  double connectTimeoutSeconds = 10;  // reaching the server, seconds
  std::size_t maxBytes = 8u << 20;    // largest body accepted, bytes
};

// What came back.
struct WebResponse {
  int status = 0;     // HTTP status; 0 when no answer came
  std::string body;   // the body as received (text or bytes)
  std::string error;  // empty on success; otherwise why it failed, without the address
  // A 2xx answer with no error.
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// One request in flight. Read it on the main thread only.
class WebRequest {
 public:
  // Runs once on the main thread when the result arrives; set it right after the call.
  std::function<void(const WebRequest&)> onDone;

  // The result has arrived.
  bool done() const { return done_; }
  // Done with a 2xx answer and no error.
  bool ok() const { return done_ && response_.ok(); }
  int status() const { return response_.status; }
  const std::string& body() const { return response_.body; }
  std::vector<unsigned char> bytes() const { return {response_.body.begin(), response_.body.end()}; }
  const std::string& error() const { return response_.error; }
  const WebResponse& response() const { return response_; }
  // Stops the transfer; the request still completes, with the error "cancelled".
  void cancel() { *cancelled_ = true; }

 private:
  friend class Web;
  void complete(WebResponse response);

  bool done_ = false;
  WebResponse response_;
  std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

// co_await untilDone(request): resumes in the first frame after the result arrived.
inline WaitAwaiter untilDone(WebRequestPtr request) {
  return until([r = std::move(request)] { return !r || r->done(); });
}

class Web {
 public:
  explicit Web(MainThreadQueue& queue);
  Web();  // over MainThreadQueue::global()
  // Stops the worker; transfers still running are dropped without a result.
  ~Web();
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;

  // The process's web client, reporting through MainThreadQueue::global().
  static Web& global();

  // Whether plain http to a loopback address is allowed (a deployment setting for tests).
  void setAllowInsecureLoopback(bool allow) { allowLoopback_ = allow; }
  bool allowInsecureLoopback() const { return allowLoopback_; }
  // Whether this address may be fetched; why not in reason.
  bool allowed(const std::string& url, std::string* reason = nullptr) const;

  // Limits used by the calls that take none ("web_timeout_seconds", "web_max_bytes" in the app).
  void setDefaultOptions(const WebOptions& options);
  WebOptions defaultOptions() const;

  // GET of a text or of bytes (the same transfer; the names say what the caller wants).
  WebRequestPtr getText(const std::string& url) { return getText(url, defaultOptions()); }
  WebRequestPtr getText(const std::string& url, const WebOptions& options);
  WebRequestPtr getBytes(const std::string& url) { return getBytes(url, defaultOptions()); }
  WebRequestPtr getBytes(const std::string& url, const WebOptions& options);
  // POST of a JSON body with Content-Type application/json.
  WebRequestPtr postJson(const std::string& url, std::string json) {
    return postJson(url, std::move(json), defaultOptions());
  }
  WebRequestPtr postJson(const std::string& url, std::string json, const WebOptions& options);
  // A GET on the calling thread, which waits for it (the network probe).
  WebResponse getNow(const std::string& url) { return getNow(url, defaultOptions()); }
  WebResponse getNow(const std::string& url, const WebOptions& options);

  // Requests handed to the worker and not yet finished.
  std::size_t inFlight() const;

 private:
  struct Job;
  WebRequestPtr start(std::string url, bool post, std::string body, const WebOptions& options);
  void run();
  bool setUp(Job& job, std::string& reason) const;
  static WebResponse finish(Job& job, int curlCode);

  MainThreadQueue& queue_;
  std::atomic<bool> allowLoopback_{false};
  mutable std::mutex mutex_;
  WebOptions defaults_;
  std::vector<std::unique_ptr<Job>> incoming_;
  std::size_t active_ = 0;
  bool stopping_ = false;
  void* multi_ = nullptr;  // CURLM*
  std::thread worker_;
};

}  // namespace vb
