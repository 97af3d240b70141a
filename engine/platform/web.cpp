/*
 * Fetches web addresses with libcurl, either on a worker thread that runs many transfers at once
 * or, through getNow(), on the calling thread. A request is checked and set up by its caller,
 * queued under mutex_ and picked up by run(), which posts the response to the main thread queue,
 * where WebRequest::complete() hands it over. Only the worker runs transfers on the shared multi
 * handle; other threads just wake it. Both are made at the first accepted request and taken down
 * by the destructor.
 */
#include "engine/platform/web.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/platform/main_thread_queue.h"

namespace vb {
namespace {

constexpr double kDefaultTimeout = 15;
constexpr double kDefaultConnectTimeout = 10;
constexpr std::size_t kDefaultMaxBytes = 8u << 20;

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Compares text, with no name lookup: localhost, the IPv6 loopback, or a dotted IPv4 address whose
// first number is 127. A host name that merely starts with such an address does not parse and
// gives false.
bool isLoopbackHost(std::string host) {
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  unsigned char v4[4];
  return inet_pton(AF_INET, host.c_str(), v4) == 1 && v4[0] == 127;
}

std::string urlPart(CURLU* u, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string out = text;
  curl_free(text);
  return out;
}

long millis(double seconds, double fallback) {
  // The negated test sends NaN to the fallback along with zero and negatives. The cap of one day,
  // 86400000 ms, fits a 32-bit long.
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = fallback;
  return static_cast<long>(std::min(seconds, 86400.0) * 1000.0);
}

std::string secondsText(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", seconds);
  return buf;
}

}  // namespace

// One transfer and the memory curl points into while it runs: the body, the header list and the
// Job itself. It must stay at one address until the transfer ends; holding it by unique_ptr keeps
// that true when a vector grows.
struct Web::Job {
  std::string url;
  bool post = false;
  std::string body;
  WebOptions options;
  WebRequestPtr request;
  std::shared_ptr<std::atomic<bool>> cancelled;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  bool tooBig = false;

  ~Job() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }

  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    Job* job = static_cast<Job*>(user);
    std::size_t length = size * count;
    // Checked before appending, so received never passes maxBytes even when the server announced
    // no size. The short return makes curl fail with a write error, and tooBig tells finish() the
    // real cause.
    if (job->received.size() + length > job->options.maxBytes) {
      job->tooBig = true;
      return 0;  // ends the transfer
    }
    job->received.append(data, length);
    return length;
  }
};

void WebRequest::complete(WebResponse response) {
  response_ = std::move(response);
  done_ = true;
  if (onDone) {
    // Moved out first, so the callback can set a new onDone without destroying the function that
    // is running.
    auto fn = std::move(onDone);
    onDone = nullptr;
    fn(*this);
  }
}

Web::Web(MainThreadQueue& queue) : queue_(queue) { initCurlOnce(); }
Web::Web() : Web(MainThreadQueue::global()) {}

Web::~Web() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
  }
  // The worker must have ended before the multi handle goes: run() detaches its transfers on the
  // way out, and jobs left in incoming_ were never attached.
  if (worker_.joinable()) worker_.join();
  incoming_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

Web& Web::global() {
  static Web web(MainThreadQueue::global());
  return web;
}

bool Web::allowed(const std::string& url, std::string* reason) const {
  std::string why;
  CURLU* u = curl_url();
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    why = "not a web address";
  } else {
    std::string scheme = urlPart(u, CURLUPART_SCHEME);
    std::string host = urlPart(u, CURLUPART_HOST);
    if (scheme == "https") {
      if (host.empty()) why = "the address has no host";
    } else if (scheme != "http") {
      why = "only https addresses are fetched";
    } else if (!isLoopbackHost(host)) {
      why = "plain http is refused; only https addresses are fetched";
    } else if (!allowLoopback_) {
      why = "plain http to a loopback address is not allowed by the deployment settings";
    }
  }
  curl_url_cleanup(u);
  if (reason) *reason = why;
  return why.empty();
}

bool Web::setUp(Job& job, std::string& reason) const {
  if (!allowed(job.url, &reason)) return false;
  // Written back so that onData(), the size option and the error text share one limit.
  if (job.options.maxBytes == 0) job.options.maxBytes = kDefaultMaxBytes;
  CURL* e = job.easy = curl_easy_init();
  if (!e) {
    reason = "cannot start a transfer";
    return false;
  }
  bool plain = job.url.compare(0, 5, "http:") == 0 || job.url.compare(0, 5, "HTTP:") == 0;
  curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, plain ? "http" : "https");
  // allowed() sees only the first address; this holds the redirects, at most five, to https.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  if (plain) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");  // loopback stays on this machine
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(job.options.timeoutSeconds, kDefaultTimeout));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(job.options.connectTimeoutSeconds, kDefaultConnectTimeout));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.options.maxBytes));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "velbrooke");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Job::onData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
  if (job.post) {
    job.headers = curl_slist_append(job.headers, "Content-Type: application/json");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
    // curl does not copy the body, so job.body must stay unchanged until the transfer ends.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data());
  }
  return true;
}

WebResponse Web::finish(Job& job, int curlCode) {
  WebResponse r;
  long status = 0;
  curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  CURLcode code = static_cast<CURLcode>(curlCode);
  // Comes first because a stop by onData() arrives as a write error. No body is returned here,
  // while a 404 keeps its body beside the error text.
  if (job.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "the answer is larger than " + std::to_string(job.options.maxBytes) + " bytes";
    return r;
  }
  if (code == CURLE_OPERATION_TIMEDOUT) {
    r.error = "timed out after " +
              secondsText(static_cast<double>(millis(job.options.timeoutSeconds, kDefaultTimeout)) / 1000) + " s";
  } else if (code != CURLE_OK) {
    r.error = curl_easy_strerror(code);  // generic text: the address stays out of it
  } else if (r.status < 200 || r.status >= 300) {
    r.error = "the server answered " + std::to_string(r.status);
  }
  r.body = std::move(job.received);
  return r;
}

WebRequestPtr Web::getText(const std::string& url, const WebOptions& options) { return start(url, false, {}, options); }
WebRequestPtr Web::getBytes(const std::string& url, const WebOptions& options) {
  return start(url, false, {}, options);
}
WebRequestPtr Web::postJson(const std::string& url, std::string json, const WebOptions& options) {
  return start(url, true, std::move(json), options);
}

WebRequestPtr Web::start(std::string url, bool post, std::string body, const WebOptions& options) {
  auto request = std::make_shared<WebRequest>();
  auto job = std::make_unique<Job>();
  job->url = std::move(url);
  job->post = post;
  job->body = std::move(body);
  job->options = options;
  job->request = request;
  job->cancelled = request->cancelled_;
  std::string reason;
  if (!setUp(*job, reason)) {
    // Refused at once, but reported like any other result: on the main thread, in a frame.
    queue_.post([request, reason] { request->complete(WebResponse{0, {}, "refused: " + reason}); });
    return request;
  }
  // multi_ must exist before the thread starts, since run() reads it without the lock. active_
  // rises under the lock that hands over the job, so the worker cannot lower it first.
  std::lock_guard lock(mutex_);
  if (stopping_) return request;
  if (!multi_) multi_ = curl_multi_init();
  if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  incoming_.push_back(std::move(job));
  ++active_;
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return request;
}

// Blocks until the transfer ends, using neither worker nor queue, and is not counted by
// inFlight().
WebResponse Web::getNow(const std::string& url, const WebOptions& options) {
  Job job;
  job.url = url;
  job.options = options;
  std::string reason;
  if (!setUp(job, reason)) return WebResponse{0, {}, "refused: " + reason};
  return finish(job, curl_easy_perform(job.easy));
}

void Web::setDefaultOptions(const WebOptions& options) {
  std::lock_guard lock(mutex_);
  defaults_ = options;
}

WebOptions Web::defaultOptions() const {
  std::lock_guard lock(mutex_);
  return defaults_;
}

std::size_t Web::inFlight() const {
  std::lock_guard lock(mutex_);
  return active_;
}

void Web::run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Job>> running;
  // Takes mutex_, so it must not be called with the lock held. Posting comes before the count
  // drops, so a finished job's response is already queued when inFlight() stops counting it.
  auto deliver = [this](Job& job, WebResponse response) {
    queue_.post(
        [request = job.request, response = std::move(response)]() mutable { request->complete(std::move(response)); });
    std::lock_guard lock(mutex_);
    --active_;
  };
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      for (auto& job : incoming_) {
        curl_multi_add_handle(multi, job->easy);
        running.push_back(std::move(job));
      }
      incoming_.clear();
    }
    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Copied out because removing the handle makes msg invalid. The removal in turn must precede
      // erase(), which destroys the Job and its handle.
      CURL* easy = msg->easy_handle;
      CURLcode result = msg->data.result;
      auto it = std::find_if(running.begin(), running.end(), [easy](const auto& j) { return j->easy == easy; });
      if (it == running.end()) continue;
      curl_multi_remove_handle(multi, easy);
      deliver(**it, finish(**it, result));
      running.erase(it);
    }
    // Jobs finished in this turn have left running, so a late cancel yields to the real result and
    // no job is delivered twice.
    for (auto it = running.begin(); it != running.end();) {
      if (!(*(*it)->cancelled)) {
        ++it;
        continue;
      }
      curl_multi_remove_handle(multi, (*it)->easy);
      deliver(**it, WebResponse{0, {}, "cancelled"});
      it = running.erase(it);
    }
    // The cancel flags are read once a turn, so the wait is kept to 50 ms while transfers run.
    // When idle, start() and the destructor cut the longer wait short.
    curl_multi_poll(multi, nullptr, 0, running.empty() ? 1000 : 50, nullptr);
  }
  for (auto& job : running) curl_multi_remove_handle(multi, job->easy);
}

}  // namespace vb
