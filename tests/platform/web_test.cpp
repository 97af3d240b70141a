/*
 * Exercises Web against a real HTTP server on the loopback interface. A request is answered off
 * the test's thread and its result is put in the MainThreadQueue; it counts as done only once that
 * queue is drained. Most tests drain it by hand through deliver(), while the routine test lets a
 * system do so during World frames. The blocking call returns its response directly and leaves the
 * queue empty.
 */
#include "engine/platform/web.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/world.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/scene/reflect_impl.h"

namespace vb::test {
namespace {

using namespace std::chrono_literals;

// A local server on 127.0.0.1 with the answers the tests need.
class LocalServer {
 public:
  // The handlers run on the server's own threads while the test reads hits and the destructor sets
  // closing_, hence the atomics.
  LocalServer() {
    server_.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("hello from the server", "text/plain");
    });
    server_.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      // Up to 300 steps of 10 ms, about 3 s, which is longer than the 2 s the timeout and cancel
      // tests accept. Checking closing_ at each step lets the server shut down without waiting for
      // the rest.
      for (int i = 0; i < 300 && !closing_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(std::string(100000, 'x'), "application/octet-stream");
    });
    server_.Get("/big-chunked", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      // The provider is called again with the growing offset: 25 chunks of 4000 bytes reach
      // 100000, then done() ends the body. No length is sent ahead, so a client learns the size
      // only while reading.
      res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= 100000) {
          sink.done();
          return true;
        }
        std::string chunk(4000, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits;
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    // The port is bound before the thread starts, so url() has its number as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~LocalServer() {
    // Set before stop() so that a running /slow handler leaves its loop soon; join() then ends the
    // thread before the members it uses are destroyed.
    closing_ = true;
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  std::atomic<int> hits{0};

 private:
  httplib::Server server_;
  int port_ = 0;
  std::atomic<bool> closing_{false};
  std::thread thread_;
};

class WebTest : public ::testing::Test {
 protected:
  // The test server speaks plain http, which the policy refuses even on loopback unless this is
  // set.
  void SetUp() override { web.setAllowInsecureLoopback(true); }

  // Waits (off the main thread's frames) until a result is queued, then runs the queue.
  void deliver(const WebRequestPtr& request) {
    // Waits for any queued result, so the queue must be empty of other requests' results when this
    // is called. The 10 s bound turns a lost result into a failure instead of a hang.
    auto until = std::chrono::steady_clock::now() + 10s;
    while (queue.pending() == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_GT(queue.pending(), 0u) << "no result was queued";
    EXPECT_FALSE(request->done()) << "the result must wait for the main thread";
    queue.drain();
    ASSERT_TRUE(request->done());
  }

  // Members are destroyed in reverse order, so web goes first, while the queue it refers to and
  // the server still exist.
  LocalServer server;
  MainThreadQueue queue;
  Web web{queue};
};

TEST_F(WebTest, SuccessArrivesOnTheThreadThatDrainsTheQueue) {
  auto request = web.getText(server.url("/hello"));
  std::thread::id calledOn;
  int calls = 0;
  request->onDone = [&](const WebRequest& r) {
    calledOn = std::this_thread::get_id();
    ++calls;
    EXPECT_TRUE(r.done());
  };
  deliver(request);
  EXPECT_TRUE(request->ok());
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->body(), "hello from the server");
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(web.inFlight(), 0u);
  // A second drain must find nothing left that would call onDone again.
  queue.drain();
  EXPECT_EQ(calls, 1);
}

TEST_F(WebTest, NotFoundKeepsTheStatusAndTheBody) {
  auto request = web.getBytes(server.url("/missing"));
  deliver(request);
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->status(), 404);
  EXPECT_NE(request->error().find("404"), std::string::npos);
  EXPECT_EQ(request->body(), "no such page");
}

TEST_F(WebTest, SlowAnswerTimesOut) {
  WebOptions options;
  // Well below the 3 s of /slow. Ending within 2 s shows that the request gave up by itself, and
  // the status stays 0 because no answer arrived.
  options.timeoutSeconds = 0.3;
  auto begun = std::chrono::steady_clock::now();
  auto request = web.getText(server.url("/slow"), options);
  deliver(request);
  EXPECT_LT(std::chrono::steady_clock::now() - begun, 2s);
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->status(), 0);
  EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST_F(WebTest, OversizedBodyIsRefusedWithOrWithoutALength) {
  WebOptions options;
  // Both paths send 100000 bytes. /big announces its length, /big-chunked does not, so the limit
  // must hold in both ways of learning the size, and no partial body may be kept.
  options.maxBytes = 10000;
  for (const char* path : {"/big", "/big-chunked"}) {
    SCOPED_TRACE(path);
    auto request = web.getBytes(server.url(path), options);
    deliver(request);
    EXPECT_FALSE(request->ok());
    EXPECT_NE(request->error().find("larger than 10000 bytes"), std::string::npos) << request->error();
    EXPECT_TRUE(request->body().empty());
  }
  // The same chunked body passes under a higher limit, so the refusal above came from the size and
  // not from the chunking.
  options.maxBytes = 200000;
  auto request = web.getBytes(server.url("/big-chunked"), options);
  deliver(request);
  EXPECT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->bytes().size(), 100000u);
}

TEST_F(WebTest, AddressesOutsideThePolicyAreRefusedWithoutAConnection) {
  struct Case {
    std::string url;
    bool allowLoopback;
  };
  const Case cases[] = {
      {"http://example.com/", true},    // plain http to another machine
      {"http://10.0.0.1:8080/", true},  //
      {"http://127.0.0.1.example.com/", true},
      {server.url("/hello"), false},   // loopback, but not allowed by the settings
      {"ftp://127.0.0.1/file", true},  // other schemes
      {"file:///etc/hostname", true},  //
      {"no address at all", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    web.setAllowInsecureLoopback(c.allowLoopback);
    EXPECT_FALSE(web.allowed(c.url));
    auto request = web.getText(c.url);
    deliver(request);
    EXPECT_FALSE(request->ok());
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(request->error().rfind("refused: ", 0), 0u) << request->error();
    EXPECT_EQ(request->error().find(c.url), std::string::npos) << "the address must stay out of the error";
  }
  // The /hello case would have reached this server if the policy were checked after connecting.
  EXPECT_EQ(server.hits.load(), 0);

  web.setAllowInsecureLoopback(false);
  EXPECT_TRUE(web.allowed("https://velbrooke.example/assets/privacy-policy.txt"));
  web.setAllowInsecureLoopback(true);
  // allowed() only judges the address, so nothing needs to listen on port 1.
  EXPECT_TRUE(web.allowed("http://localhost:1/x"));
  EXPECT_TRUE(web.allowed("http://[::1]:1/x"));
}

TEST_F(WebTest, PostSendsJson) {
  auto request = web.postJson(server.url("/echo"), R"({"event":"session"})");
  deliver(request);
  ASSERT_TRUE(request->ok()) << request->error();
  // /echo answers with the content type, a bar and the body, so one comparison covers both header
  // and payload.
  EXPECT_EQ(request->body(), R"(application/json|{"event":"session"})");
}

TEST_F(WebTest, CancelEndsATransferSoon) {
  auto begun = std::chrono::steady_clock::now();
  auto request = web.getText(server.url("/slow"));
  // Gives the transfer time to reach the slow handler, so that the cancel meets a request under
  // way. A cancelled request still queues its result, which deliver() relies on.
  std::this_thread::sleep_for(50ms);
  request->cancel();
  deliver(request);
  EXPECT_LT(std::chrono::steady_clock::now() - begun, 2s);
  EXPECT_EQ(request->error(), "cancelled");
}

TEST_F(WebTest, BlockingGetWaitsOnTheCallingThread) {
  WebResponse r = web.getNow(server.url("/hello"));
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.body, "hello from the server");
  EXPECT_EQ(queue.pending(), 0u);
  WebResponse refused = web.getNow("http://example.com/");
  EXPECT_EQ(refused.error.rfind("refused: ", 0), 0u);
}

// A routine awaits the request; the queue's system hands the result over in a frame.
class Downloader : public Component {
  VB_COMPONENT(Downloader, Component)
 public:
  WebRequestPtr request;
  std::string text;
  std::uint64_t arrivedInFrame = 0;
  // The url is taken by value because the coroutine outlives the call's arguments; web is a plain
  // pointer and must live until the routine has resumed.
  Routine fetch(Web* web, std::string url) {
    request = web->getText(url);
    co_await untilDone(request);
    text = request->ok() ? request->body() : "Error";
    arrivedInFrame = world().time().frameCount;
  }
};

TEST_F(WebTest, ARoutineResumesOnceTheResultIsHandedOver) {
  World world;
  world.addSystem<MainThreadQueueSystem>(queue);
  auto* d = world.createObject("model")->addComponent<Downloader>();
  d->startRoutine(d->fetch(&web, server.url("/hello")), "fetch");
  // Frames alone pass faster than the network answers, so each one also sleeps 1 ms. The text
  // stays empty until the routine resumes, and a failure sets it to "Error", which ends the loop
  // too.
  for (int frame = 0; frame < 600 && d->text.empty(); ++frame) {
    world.runFrame(1 / 60.0f);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(d->text, "hello from the server");
  EXPECT_GT(d->arrivedInFrame, 0u);
}

}  // namespace
}  // namespace vb::test

VB_REFLECT(vb::test::Downloader) {}
