// The game binary, headless, playing three minigames from the menu: online it
// reads its tuning from a local server, shows the banner and interstitials by
// the rules and sends its analytics to a local collector; offline it plays on
// with the defaults and its failed ad loads back off.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/game_binary.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Serves the tuning at /config, a page for the network probe at /, and keeps every batch
// posted to /collect.
class TuningAndCollector {
 public:
  TuningAndCollector() {
    server_.Get("/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body>up</body></html>", "text/html");
    });
    server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      ++configGets;
      res.set_content(R"({"interstitial_freq": 2, "SECONDS_INTERSTITIAL_VEL_BROOKE1": 10,
                          "SHOW_INTERSTITIAL_WHEN_ENTER_TO_GAME_VELBROOKE1": 1})",
                      "application/json");
    });
    server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      bodies_.push_back(req.body);
      res.status = 200;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~TuningAndCollector() {
    server_.stop();
    thread_.join();
  }
  std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<std::string> posted() const {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  std::atomic<int> configGets{0};

 private:
  httplib::Server server_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> bodies_;
  std::thread thread_;
};

class NavRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testFolder("vb-nav");
    // Paint, the fairy and the bubbles from the menu's first rows, each left with Back.
    std::ofstream(dir / "play.txt") << "6.0 tap 0.356 0.528\n14.0 key escape\n"
                                       "16.0 tap 0.644 0.528\n24.0 key escape\n"
                                       "26.0 tap 0.5 0.528\n34.0 key escape\n";
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const std::string& file) const { return "\"" + (dir / file).string() + "\""; }
  int run(const std::string& args) { return runGame("--headless --renderer null " + args).status; }
  std::vector<std::string> logLines(const std::string& file) const {
    std::vector<std::string> lines;
    std::ifstream in(dir / file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static int count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
  }
  static int countExact(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& l : lines) n += l == text;
    return n;
  }
  fs::path dir;
};

TEST_F(NavRunTest, OnlineSessionReadsItsTuningShowsAdsByTheRulesAndReportsToTheCollector) {
  TuningAndCollector server;
  std::ofstream(dir / "online.json") << nlohmann::json{
      {"remote_config_url", server.url("/config")},
      {"analytics_url", server.url("/collect")},
      {"allow_insecure_loopback", true}}.dump();
  ASSERT_EQ(run("--seconds 40 --strict --config " + path("online.json") + " --data-dir " + path("data") + " --script " +
                path("play.txt") + " --log-out " + path("log1.txt") + " --events-out " + path("events.jsonl")),
            0);
  auto log = logLines("log1.txt");
  EXPECT_EQ(count(log, "SHOW_INTERSTITIAL_WHEN_ENTER_TO_GAME_VELBROOKE1 =====> 1"), 1) << "the tuning arrived";
  EXPECT_GE(count(log, "Show Banner."), 3) << "every minigame asks for the banner";
  int shown = countExact(log, "INTERSTITIAL");
  EXPECT_GE(shown, 1) << "a later minigame entered with the flag at 1 shows one";
  EXPECT_LE(shown, 2) << "the first minigame shows none";
  EXPECT_GE(server.configGets.load(), 1);
  EXPECT_LE(server.configGets.load(), 2) << "no request loop";
  EXPECT_EQ(count(logLines("events.jsonl"), "\"name\":\"minigame\""), 3);

  // The session of the first run was queued at its end; the next run sends it.
  ASSERT_EQ(run("--seconds 35 --config " + path("online.json") + " --data-dir " + path("data") + " --log-out " +
                path("log2.txt")),
            0);
  bool sessionPosted = false;
  for (const std::string& body : server.posted()) {
    auto batch = nlohmann::json::parse(body, nullptr, false);
    ASSERT_FALSE(batch.is_discarded()) << body;
    for (const auto& event : batch["events"]) sessionPosted |= event["name"] == "session";
  }
  EXPECT_TRUE(sessionPosted);
}

TEST_F(NavRunTest, PlayTimeReportedOfflineIsPostedWhenTheGameNextRunsOnline) {
  // The phone, the menu's first icon, opened and left with Back: in at 9.8 s, out at 12.3 s.
  std::ofstream(dir / "phone.txt") << "6.0 tap 0.2125 0.25\n12.0 key escape\n";
  ASSERT_EQ(run("--seconds 13 --strict --data-dir " + path("data") + " --script " + path("phone.txt") +
                " --events-out " + path("events.jsonl")),
            0);
  ASSERT_EQ(count(logLines("events.jsonl"), "\"time-phone\":2"), 1) << "the phone was played";

  TuningAndCollector server;
  std::ofstream(dir / "online.json") << nlohmann::json{
      {"analytics_url", server.url("/collect")},
      {"allow_insecure_loopback", true}}.dump();
  ASSERT_EQ(run("--seconds 10 --config " + path("online.json") + " --data-dir " + path("data")), 0);
  bool reported = false;
  for (const std::string& body : server.posted()) {
    auto batch = nlohmann::json::parse(body, nullptr, false);
    ASSERT_FALSE(batch.is_discarded()) << body;
    for (const auto& event : batch["events"])
      reported |= event["name"] == "minigame" && event["params"].value("time-phone", -1) == 2;
  }
  EXPECT_TRUE(reported) << server.posted().size() << " batches";
}

TEST_F(NavRunTest, BackOutOfTheParentalGateLeavesTheNextTapToTheMenu) {
  // The cross-promotion button shows once the network probe finds the local page. Its tap opens
  // the gate, which holds the menu's touches (the tap at 7 s does nothing); Back closes it, and
  // the next tap opens the phone: in at 12.8 s, out at 15.3 s.
  TuningAndCollector server;
  std::ofstream(dir / "net.json") << nlohmann::json{
      {"network_probe_url", server.url("/")},
      {"allow_insecure_loopback", true}}.dump();
  std::ofstream(dir / "gate.txt") << "6.0 tap 0.964 0.942\n7.0 tap 0.2125 0.25\n8.0 key escape\n"
                                     "9.0 tap 0.2125 0.25\n15.0 key escape\n";
  ASSERT_EQ(run("--seconds 16 --strict --config " + path("net.json") + " --data-dir " + path("data") + " --script " +
                path("gate.txt") + " --events-out " + path("events.jsonl")),
            0);
  auto events = logLines("events.jsonl");
  EXPECT_EQ(count(events, "\"name\":\"minigame\""), 1);
  EXPECT_EQ(count(events, "\"time-phone\":2"), 1) << "the first tap after the gate opened the phone";
}

TEST_F(NavRunTest, OfflineSessionPlaysOnWithDefaultsAndBacksOffItsFailedAdLoads) {
  std::ofstream(dir / "offline.json") << R"({"ads_desktop_error": "Network error"})";
  ASSERT_EQ(
      run("--seconds 40 --strict --config " + path("offline.json") + " --data-dir " + path("data") + " --script " +
          path("play.txt") + " --log-out " + path("log.txt") + " --events-out " + path("events.jsonl")),
      0);
  auto log = logLines("log.txt");
  EXPECT_EQ(count(logLines("events.jsonl"), "\"name\":\"minigame\""), 3) << "all three minigames were played";
  EXPECT_EQ(countExact(log, "INTERSTITIAL"), 0) << "the default enter flag is 0 and no ad loads";
  // Doubling waits from 2 s: at most six interstitial and six banner retries in 40 s.
  EXPECT_LE(count(log, "interstitial failed to load"), 6);
  EXPECT_LE(count(log, "banner failed to load"), 6);
  EXPECT_GE(count(log, "next request in 16 s"), 1) << "the waits grow";
}

}  // namespace
}  // namespace vb::test
