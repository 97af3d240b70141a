// The remote-configuration client against a local server: defaults, a fetch that
// completes on a worker thread, activation, reads, and fetches that fail.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/platform/main_thread_queue.h"
#include "engine/platform/remote_config/http_remote_config.h"
#include "engine/platform/web.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/loopback_server.h"

namespace vb::test {
namespace {

using namespace std::chrono_literals;

class RemoteConfigTest : public ::testing::Test {
 protected:
  RemoteConfigTest() { web.setAllowInsecureLoopback(true); }

  // Fetches and waits for the completion; returns its result and the thread it ran on.
  static std::pair<FetchResult, std::thread::id> fetchAndWait(RemoteConfigClient& client, double expiry = 0) {
    std::promise<std::pair<FetchResult, std::thread::id>> done;
    auto future = done.get_future();
    // The completion runs on another thread and hands its result over through the promise, which
    // also makes the wait below safe to read from.
    client.fetch(expiry, [&](FetchResult r) { done.set_value({r, std::this_thread::get_id()}); });
    // Limited to ten seconds, so a completion that never comes is recorded as a failure instead of
    // hanging the run.
    if (future.wait_for(10s) != std::future_status::ready) {
      ADD_FAILURE() << "the fetch never completed";
      return {FetchResult::Cancelled, {}};
    }
    return future.get();
  }

  // No test here drains this queue, so completions have to arrive without a main loop.
  MainThreadQueue queue;
  Web web{queue};
};

TEST_F(RemoteConfigTest, FetchedValuesOverrideTheDefaultsOnceActivated) {
  // Any path other than the one asked for gets a 404, so a wrongly built address would fail the
  // fetch.
  LoopbackServer server([](const std::string& path) {
    return path == "/config.json"
               ? HttpReply{200, R"({"interstitial_freq": 2, "ratio": 0.25, "SHOW": "1", "on": true, "menu": "A,B"})"}
               : HttpReply{404, ""};
  });
  HttpRemoteConfig client(web, server.host() + "/config.json");
  // Two keys are also on the server and one is not, which shows overriding and falling back in the
  // same run.
  client.setDefaults({{"interstitial_freq", 4}, {"menu", std::string("X,Y")}, {"only_default", 7.5}});
  EXPECT_EQ(client.lastFetchStatus(), FetchStatus::NoFetchYet);
  EXPECT_EQ(client.getValue("interstitial_freq").asNumber(), 4.0);
  EXPECT_EQ(client.getValue("interstitial_freq").source, ValueSource::Default);

  auto [result, thread] = fetchAndWait(client);
  EXPECT_EQ(result, FetchResult::Completed);
  EXPECT_NE(thread, std::this_thread::get_id());
  EXPECT_EQ(client.lastFetchStatus(), FetchStatus::Success);
  EXPECT_EQ(client.getValue("menu").asString(), "X,Y") << "fetched values wait for activation";

  EXPECT_TRUE(client.activateFetched());
  // The first call used up the fetched values, so there is nothing new to activate.
  EXPECT_FALSE(client.activateFetched());
  // Values are read as text whatever their JSON type: the number 2 gives "2" and true gives
  // "true", while the text "1" can be read as the number 1.
  EXPECT_EQ(client.getValue("interstitial_freq").asString(), "2");
  EXPECT_EQ(client.getValue("interstitial_freq").source, ValueSource::Remote);
  EXPECT_EQ(client.getValue("ratio").asNumber(), 0.25);
  EXPECT_EQ(client.getValue("SHOW").asNumber(), 1.0);
  EXPECT_EQ(client.getValue("on").asString(), "true");
  EXPECT_EQ(client.getValue("menu").asString(), "A,B");
  EXPECT_EQ(client.getValue("only_default").asString(), "7.5");
  EXPECT_FALSE(client.getValue("missing").exists());
  // A key with neither a remote nor a default value still returns a usable object, with an empty
  // text.
  EXPECT_EQ(client.getValue("missing").asString(), "");
}

TEST_F(RemoteConfigTest, FailedFetchesKeepTheDefaults) {
  struct Case {
    const char* what;
    int status;
    const char* body;
  };
  // The 500 answer carries a valid body, so it must be refused for its status alone. The other two
  // have a good status but no JSON object.
  for (const Case& c : {Case{"server error", 500, R"({"k": "remote"})"}, Case{"not JSON", 200, "<html>"},
                        Case{"an array", 200, R"(["k", "remote"])"}}) {
    LoopbackServer server([&](const std::string&) { return HttpReply{c.status, c.body}; });
    HttpRemoteConfig client(web, server.host() + "/config.json");
    client.setDefaults({{"k", std::string("default")}});
    LevelLogCapture warnings(LogLevel::Warning);
    EXPECT_EQ(fetchAndWait(client).first, FetchResult::Failed) << c.what;
    EXPECT_EQ(client.lastFetchStatus(), FetchStatus::Failure) << c.what;
    // A failed fetch leaves nothing to activate, so the defaults stay in force.
    EXPECT_FALSE(client.activateFetched()) << c.what;
    EXPECT_EQ(client.getValue("k").asString(), "default") << c.what;
    EXPECT_EQ(warnings.lines().size(), 1u) << c.what;
  }
}

TEST_F(RemoteConfigTest, WithoutAnAddressAFetchFailsAtOnce) {
  HttpRemoteConfig client(web, {});  // the deployment settings of this test binary hold none
  client.setDefaults({{"k", 1}});
  // The completion is still called, so callers waiting on it are not left hanging.
  EXPECT_EQ(fetchAndWait(client).first, FetchResult::Failed);
  EXPECT_EQ(client.getValue("k").asNumber(), 1.0);
}

TEST_F(RemoteConfigTest, MembersOfOtherTypesAreSkippedWithAWarningNamingTheKey) {
  LoopbackServer server([](const std::string&) { return HttpReply{200, R"({"list": [1, 2], "n": null, "ok": 3})"}; });
  HttpRemoteConfig client(web, server.host() + "/c");
  LevelLogCapture warnings(LogLevel::Warning);
  // Two unusable members do not fail the fetch; the number beside them is kept, and each skipped
  // one gives its own warning.
  EXPECT_EQ(fetchAndWait(client).first, FetchResult::Completed);
  client.activateFetched();
  EXPECT_EQ(client.getValue("ok").asNumber(), 3.0);
  EXPECT_FALSE(client.getValue("list").exists());
  auto lines = warnings.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(warnings.text().find("'list'"), std::string::npos);
  EXPECT_NE(warnings.text().find("'n'"), std::string::npos);
}

TEST_F(RemoteConfigTest, ACacheExpiryReusesAFreshFetch) {
  // Counted on the server's thread and read on the test's, hence atomic. It tells a real download
  // from a reused one.
  std::atomic<int> hits{0};
  LoopbackServer server([&](const std::string&) {
    ++hits;
    return HttpReply{200, R"({"k": 1})"};
  });
  HttpRemoteConfig client(web, server.host() + "/c");
  fetchAndWait(client);
  // The values are seconds old at most, well inside 3600, so the fetch completes without asking
  // the server. An expiry of 0 accepts no age and downloads again.
  EXPECT_EQ(fetchAndWait(client, 3600).first, FetchResult::Completed);
  EXPECT_EQ(hits, 1);
  fetchAndWait(client, 0);
  EXPECT_EQ(hits, 2);
}

TEST_F(RemoteConfigTest, FetchesAskedForWhileOneIsUnderWayShareTheNextDownload) {
  std::atomic<int> hits{0};
  LoopbackServer server([&](const std::string&) {
    ++hits;
    // Keeps the first download under way while the loop below asks for the other two.
    std::this_thread::sleep_for(100ms);
    return HttpReply{200, R"({"k": 1})"};
  });
  HttpRemoteConfig client(web, server.host() + "/c");
  std::atomic<int> completed{0};
  // The comparison adds 1 for a completed fetch and 0 for any other result.
  for (int i = 0; i < 3; ++i) client.fetch(0, [&](FetchResult r) { completed += r == FetchResult::Completed; });
  // The callbacks write to a local by reference, so the test waits for them before it ends.
  auto until = std::chrono::steady_clock::now() + 10s;
  while (client.pending() > 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(completed, 3);
  // The first request may start a download by itself; the two that follow share the next one, so
  // three would mean no sharing.
  EXPECT_LE(hits, 2);
}

TEST(RemoteValue, NumbersAreFiniteDecimalTextsOnly) {
  struct Case {
    const char* text;
    std::optional<double> number;
  };
  for (const Case& c :
       {Case{"30", 30.0}, Case{" 4 ", 4.0}, Case{"-2.5", -2.5}, Case{"+5", 5.0}, Case{"1e3", 1000.0},
        Case{"", std::nullopt}, Case{"abc", std::nullopt}, Case{"12abc", std::nullopt}, Case{"inf", std::nullopt},
        Case{"nan", std::nullopt}, Case{"0x10", std::nullopt}, Case{"1e999", std::nullopt}}) {
    // Spaces around a number and a leading plus are accepted. Trailing letters, hexadecimal,
    // infinity and NaN are not, and 1e999 is refused because it is too large for a double.
    RemoteValue value{c.text, ValueSource::Remote};
    EXPECT_EQ(value.asNumber(), c.number) << "'" << c.text << "'";
  }
}

}  // namespace
}  // namespace vb::test
