// The analytics client: events queued in the data folder, posted in batches to a
// local collector, kept while it is down or unset, and still there after a restart.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/analytics.h"
#include "engine/platform/analytics/analytics_client.h"
#include "engine/platform/analytics/collector_client.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/web.h"
#include "tests/platform/file_size_limit.h"
#include "tests/platform/temp_folder.h"

namespace vb::test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// A collector on 127.0.0.1 that keeps every posted body and answers with `status`.
class Collector {
 public:
  Collector() {
    // The handler runs on the server's threads while the test reads, so the bodies are kept under
    // the mutex and the status is atomic. A body is stored before the answer goes out, so a client
    // that has its answer finds the batch already listed.
    server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      bodies_.push_back(req.body);
      res.status = status.load();
      // Leaves no idle keep-alive connection for the shutdown in the destructor to wait on.
      res.set_header("Connection", "close");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Binding is split from listening so that the port is known before the thread starts. The
    // constructor returns only once the server is running, so a test can post at once.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~Collector() {
    // The thread blocks in listening until stop(), so the join has to come second; destroying a
    // thread that is still joinable would end the process.
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
  // Returns parsed copies in order of arrival, so the caller holds no lock. A body that is not
  // JSON makes parse() throw and fails the test.
  std::vector<json> batches() const {
    std::lock_guard lock(mutex_);
    std::vector<json> out;
    for (const auto& b : bodies_) out.push_back(json::parse(b));
    return out;
  }
  std::atomic<int> status{200};

 private:
  httplib::Server server_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> bodies_;
  std::thread thread_;
};

// The body of a batch without its id, which must be 32 hexadecimal digits.
json eventsOf(json batch, std::string* id = nullptr) {
  std::string value = batch.value("batch", std::string());
  EXPECT_EQ(value.size(), 32u) << batch.dump();
  EXPECT_EQ(value.find_first_not_of("0123456789abcdef"), std::string::npos) << batch.dump();
  if (id) *id = value;
  batch.erase("batch");
  return batch;
}

// An address on which nothing listens: a port bound for a moment, then let go.
std::string deadAddress() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at 0, so the system picks a free one; getsockname() then reads back which it
  // was.
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/collect";
}

class CollectorTest : public ::testing::Test {
 protected:
  CollectorTest() {
    web.setAllowInsecureLoopback(true);
    // The list of recent events is shared by the whole process, so it is emptied before and after
    // each test to keep their counts apart.
    Analytics::clearRecent();
  }
  ~CollectorTest() override { Analytics::clearRecent(); }

  CollectorOptions options(const std::string& url) {
    CollectorOptions o;
    o.url = url;
    // With three events logged, two make a full batch and one is left to wait for the interval.
    o.batchSize = 2;
    o.sendInterval = 30;
    o.retryFirst = 10;
    // Set between the second delay and the third: 10 doubles to 20, and the next doubling to 40 is
    // cut to 25.
    o.retryLongest = 25;
    return o;
  }
  // Lets the post in flight finish and runs its result, as a frame would.
  void deliver(CollectorClient& client) {
    // The post finishes on another thread, but its result waits in the queue. Until drain() runs
    // it here, the client still counts as sending.
    ASSERT_TRUE(client.sending());
    // A limit in real time, unlike the client's clock: an answer that never comes fails the last
    // ASSERT instead of hanging the test.
    auto until = std::chrono::steady_clock::now() + 10s;
    while (queue.pending() == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    queue.drain();
    ASSERT_FALSE(client.sending());
  }
  static void logThree(CollectorClient& client) {
    // The three events cover a fractional number, whole numbers including zero, and a text, so
    // their types can be checked in the posted JSON.
    client.logEvent("session", {{"time", 61.5}, {"interstitial-count", 2LL}, {"played-count", 0LL}});
    client.logEvent("intertitial_5", {{"intertitial_5", 1LL}});
    client.logEvent("minigame", {{"name", std::string("Balloons")}});
  }

  TempFolder dir;
  // Declared before web, which is built over it, so it is also destroyed after it.
  MainThreadQueue queue;
  Web web{queue};
};

TEST_F(CollectorTest, FullBatchesGoAtOnceAndTheRestAfterTheInterval) {
  Collector collector;
  CollectorClient client(web, options(collector.url()));
  logThree(client);
  EXPECT_EQ(client.queued(), 3u);

  client.update(1.0);
  deliver(client);
  EXPECT_EQ(client.queued(), 1u);
  // The last batch went at 1, so at 20 only 19 of the 30 seconds have passed; at 31 the interval
  // is complete and a batch of one may go.
  client.update(20.0);  // one event waits for the interval
  EXPECT_FALSE(client.sending());
  client.update(31.0);
  deliver(client);
  EXPECT_EQ(client.queued(), 0u);

  auto batches = collector.batches();
  ASSERT_EQ(batches.size(), 2u);
  std::string first, second;
  EXPECT_EQ(eventsOf(batches[0], &first), json::parse(R"({"events": [
      {"name": "session", "params": {"time": 61.5, "interstitial-count": 2, "played-count": 0}},
      {"name": "intertitial_5", "params": {"intertitial_5": 1}}]})"));
  EXPECT_EQ(eventsOf(batches[1], &second),
            json::parse(R"({"events": [{"name": "minigame", "params": {"name": "Balloons"}}]})"));
  // Each new batch gets an id of its own; only a resend repeats one.
  EXPECT_NE(first, second);
}

TEST_F(CollectorTest, AFlushSendsWithoutWaitingForTheInterval) {
  Collector collector;
  CollectorClient client(web, options(collector.url()));
  client.logEvent("minigame", {{"name", std::string("Balloons")}});
  // A lone event goes at once here because nothing has been sent before. The second, at 2.0, has
  // to wait.
  client.update(1.0);
  deliver(client);
  client.logEvent("session", {{"time", 2.0}});
  client.update(2.0);
  EXPECT_FALSE(client.sending());
  // Marks the queue as due; the post itself starts in the next update, 2 seconds after the last
  // one and not 30.
  client.flush();
  client.update(3.0);
  deliver(client);
  EXPECT_EQ(client.queued(), 0u);
  EXPECT_EQ(collector.batches().size(), 2u);
}

TEST_F(CollectorTest, EveryEventAlsoReachesTheEngineModule) {
  // The empty address rules out any post, so the events are seen only through the module's own
  // list.
  CollectorClient client(web, options({}));
  logThree(client);
  auto recent = Analytics::recent();
  ASSERT_EQ(recent.size(), 3u);
  EXPECT_EQ(recent[0].source, "service");
  EXPECT_EQ(json::parse(recent[0].line)["params"]["interstitial-count"], 2);
  EXPECT_EQ(recent[2].name, "minigame");
}

// The engine module's custom events (play time, funnel steps, the panel's taps) reach the
// process's client: written once to the events file, queued durably beside the service's own
// events, and posted with them.
TEST_F(CollectorTest, ModuleEventsAreQueuedAndPostedWithTheServiceEvents) {
  Collector collector;
  CollectorOptions o = options(collector.url());
  // Large enough for all three events to travel in one batch.
  o.batchSize = 10;
  auto owned = std::make_unique<CollectorClient>(web, o);
  // Taken before the pointer is moved away. The object stays where it is, so the reference holds
  // until the global client is reset.
  CollectorClient& client = *owned;
  ASSERT_TRUE(client.open(dir.path()));
  AnalyticsClient::setGlobal(std::move(owned));
  AnalyticsClient::forwardModuleEvents();
  // Undoes the global setup even when an ASSERT leaves the test early. Forwarding is switched off
  // before the client is destroyed, and both happen while web is still alive.
  struct Restore {
    ~Restore() {
      AnalyticsClient::forwardModuleEvents(false);
      AnalyticsClient::setGlobal(nullptr);
    }
  } restore;

  Analytics::customEvent("minigame", {{"name", std::string("phone")}, {"time-phone", 4}});
  // 0.5 is exact in a float, so it compares equal to the 0.5 parsed from the expected JSON.
  Analytics::customEvent("funnel", {{"step", std::string("b")}, {"first", true}, {"ratio", 0.5f}});
  client.logEvent("session", {{"time", 2.0}});
  {
    LevelLogCapture errors;
    // The module has already recorded the event when the client refuses its name, which is why the
    // recent list holds 4 and the queue 3.
    Analytics::customEvent("has space", {});
    EXPECT_EQ(errors.lines().size(), 1u) << "a name the collector cannot take: " << errors.text();
  }
  EXPECT_EQ(client.queued(), 3u);
  EXPECT_EQ(Analytics::recent().size(), 4u) << "one line each in the events file, the dropped one too";
  {
    // Opens the same file a second time while the client is still running, so only committed rows
    // can be counted.
    EventQueue onDisk;  // committed as they were raised: a killed process keeps them
    ASSERT_TRUE(onDisk.open(dir / CollectorClient::kFileName));
    EXPECT_EQ(onDisk.size(), 3u);
  }

  client.update(0.0);
  deliver(client);
  EXPECT_EQ(client.queued(), 0u);
  auto batches = collector.batches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(eventsOf(batches[0]), json::parse(R"({"events": [
      {"name": "minigame", "params": {"name": "phone", "time-phone": 4}},
      {"name": "funnel", "params": {"step": "b", "first": true, "ratio": 0.5}},
      {"name": "session", "params": {"time": 2.0}}]})"));
}

TEST_F(CollectorTest, AFailingCollectorKeepsTheEventsAndBacksOff) {
  Collector collector;
  collector.status = 500;
  CollectorClient client(web, options(collector.url()));
  LevelLogCapture warnings(LogLevel::Warning);
  logThree(client);

  client.update(0.0);
  deliver(client);
  // A refused batch stays in the queue; events leave it only after a successful answer.
  EXPECT_EQ(client.queued(), 3u);
  client.update(9.0);  // first retry after 10 s
  EXPECT_FALSE(client.sending());
  client.update(10.0);
  deliver(client);
  client.update(29.0);  // then 20 s
  EXPECT_FALSE(client.sending());
  client.update(30.0);
  deliver(client);
  client.update(54.0);  // then capped at 25 s
  EXPECT_FALSE(client.sending());
  EXPECT_EQ(client.failures(), 3);
  EXPECT_EQ(collector.batches().size(), 3u);
  // Three failures in a row give one warning, so a collector that stays down does not fill the
  // log.
  EXPECT_EQ(warnings.lines().size(), 1u) << warnings.text();

  // Any of the 2xx answers used in these tests counts as success, not just 200.
  collector.status = 204;
  client.update(55.0);
  deliver(client);
  // The retry at 55 took two events. The third is a partial batch and waits the usual 30 seconds,
  // and the success has reset the failure count.
  client.update(85.0);
  deliver(client);
  EXPECT_EQ(client.queued(), 0u);
  EXPECT_EQ(client.failures(), 0);
}

TEST_F(CollectorTest, QueuedEventsSurviveARestartWhileTheCollectorIsDown) {
  {
    // Nothing listens at this address, so the post fails without a server and all three events
    // stay on disk when the client is destroyed.
    CollectorClient first(web, options(deadAddress()));
    ASSERT_TRUE(first.open(dir.path()));
    logThree(first);
    first.update(0.0);
    deliver(first);
    EXPECT_EQ(first.queued(), 3u);
  }
  EXPECT_TRUE(std::filesystem::exists(dir / CollectorClient::kFileName));

  Collector collector;
  CollectorOptions o = options(collector.url());
  o.batchSize = 10;
  CollectorClient second(web, o);
  ASSERT_TRUE(second.open(dir.path()));
  EXPECT_EQ(second.queued(), 3u);
  second.update(0.0);
  deliver(second);
  // The batch begun before the restart goes first, with its two events, despite the limit of 10.
  // The third event therefore needs a second post, after the interval.
  second.update(31.0);
  deliver(second);
  EXPECT_EQ(second.queued(), 0u);
  std::vector<std::string> names;
  for (const json& b : collector.batches()) {
    json body = eventsOf(b);
    for (const json& e : body["events"]) names.push_back(e["name"]);
  }
  // Checks both the order and that no event is lost or sent twice to this collector.
  EXPECT_EQ(names, (std::vector<std::string>{"session", "intertitial_5", "minigame"}));
}

// A batch whose answer never came (a failed post, a process killed in flight) goes
// again with the same id and events, so the collector can drop the repeat; the next
// batch has a new id.
TEST_F(CollectorTest, AnUnconfirmedBatchIsResentWithItsIdAfterARestart) {
  Collector collector;
  // The collector keeps the body before it answers 503, so the refused posts can be compared with
  // the later ones.
  collector.status = 503;
  {
    CollectorClient first(web, options(collector.url()));
    ASSERT_TRUE(first.open(dir.path()));
    logThree(first);
    first.update(0.0);
    deliver(first);
    EXPECT_EQ(first.queued(), 3u);
    // The first retry is due at 10, so this makes the second post of the same batch.
    first.update(10.0);
    deliver(first);
  }
  collector.status = 200;
  CollectorOptions o = options(collector.url());
  o.batchSize = 10;
  CollectorClient second(web, o);
  ASSERT_TRUE(second.open(dir.path()));
  second.update(0.0);
  deliver(second);
  EXPECT_EQ(second.queued(), 1u) << "the resent batch keeps its two events, not the ten allowed now";
  second.update(31.0);
  deliver(second);
  EXPECT_EQ(second.queued(), 0u);

  auto batches = collector.batches();
  // Two posts from the first client and two from the second: the resent batch, then the event that
  // was left.
  ASSERT_EQ(batches.size(), 4u);
  std::string ids[4];
  for (int i = 0; i < 4; ++i) eventsOf(batches[i], &ids[i]);
  EXPECT_EQ(batches[1], batches[0]) << "the retry in the same run";
  EXPECT_EQ(batches[2], batches[0]) << "the resend after the restart";
  EXPECT_NE(ids[3], ids[0]);
  EXPECT_EQ(eventsOf(batches[3])["events"][0]["name"], "minigame");
}

TEST_F(CollectorTest, WithoutAnAddressNothingIsSent) {
  CollectorClient client(web, options({}));
  logThree(client);
  client.update(0.0);
  // Far beyond the interval and the longest retry delay, so no timer can bring about a send.
  client.update(1000.0);
  EXPECT_FALSE(client.sending());
  EXPECT_EQ(web.inFlight(), 0u);
  EXPECT_EQ(client.queued(), 3u);
}

TEST_F(CollectorTest, EventsThatCannotBeSentAreDroppedWithAnError) {
  CollectorClient client(web, options({}));
  LevelLogCapture errors;
  client.logEvent("", {});
  client.logEvent("has space", {});
  client.logEvent("ok", {{"bad name!", 1LL}});
  // JSON has no way to write infinity, so the whole event is refused, as it is for a bad parameter
  // name.
  client.logEvent("ok", {{"ratio", std::numeric_limits<double>::infinity()}});
  EXPECT_EQ(client.queued(), 0u);
  // The checks come before the hand-over to the engine module, so a refused event shows up in
  // neither place.
  EXPECT_TRUE(Analytics::recent().empty());
  EXPECT_EQ(errors.lines().size(), 4u) << errors.text();
}

TEST_F(CollectorTest, ADamagedQueueFileIsKeptAsideAndANewOneTakesTheEvents) {
  // The temporary stream is closed at the end of this statement, so the whole text is on disk
  // before the client opens it.
  std::ofstream(dir / CollectorClient::kFileName, std::ios::binary) << std::string(4096, 'x');
  {
    CollectorClient client(web, options({}));
    LevelLogCapture errors;
    EXPECT_TRUE(client.open(dir.path()));
    EXPECT_EQ(errors.lines().size(), 1u) << errors.text();
    std::ifstream kept(dir / (std::string(CollectorClient::kFileName) + ".broken-1"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), std::string(4096, 'x'));
    // The events logged below go to a new file under the usual name, where the next client finds
    // them.
    EXPECT_TRUE(client.queue().persistent());
    logThree(client);
  }
  // This run's events are still there for the next one.
  CollectorClient next(web, options({}));
  EXPECT_TRUE(next.open(dir.path()));
  EXPECT_EQ(next.queued(), 3u);
}

// A full disk at start-up leaves the queue file and its events for a later run.
TEST_F(CollectorTest, AFullDiskLeavesTheQueuedEventsForTheNextRun) {
  {
    CollectorClient first(web, options({}));
    ASSERT_TRUE(first.open(dir.path()));
    logThree(first);
  }
  {
    // Lasts to the end of this block, so only the second client meets the full disk.
    NoRoomToWrite full;
    LevelLogCapture errors;
    CollectorClient second(web, options({}));
    // Opening fails, but the client stays usable with a queue in memory.
    EXPECT_FALSE(second.open(dir.path()));
    EXPECT_EQ(errors.lines().size(), 0u) << errors.text();
    second.logEvent("session", {{"time", 1.0}});  // waits in memory
    EXPECT_EQ(second.queued(), 1u);
  }
  // A file that cannot be written is not a damaged one, so it must not be set aside.
  EXPECT_FALSE(std::filesystem::exists(dir / (std::string(CollectorClient::kFileName) + ".broken-1")));
  CollectorClient third(web, options({}));
  EXPECT_TRUE(third.open(dir.path()));
  // The three events of the first run; the one logged in memory went with the second client.
  EXPECT_EQ(third.queued(), 3u);
}

TEST_F(CollectorTest, AFullQueueDropsTheOldestEvents) {
  // Never opened on a file, so the limit is tested on the queue in memory.
  EventQueue q;
  q.setLimit(3);
  for (int i = 0; i < 5; ++i) q.push("e" + std::to_string(i), "{}");
  auto rows = q.oldest(10);
  // Ten are asked for, but only e2, e3 and e4 are left after e0 and e1 made room.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "e2");
  EXPECT_EQ(rows[2].name, "e4");
  EXPECT_EQ(q.dropped(), 2u);
}

}  // namespace
}  // namespace vb::test
