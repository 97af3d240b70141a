/*
 * Checks a set of static helpers: hex colours, number ranges and shuffles, angles, segment
 * intersection, a network probe and a package query. Most tests call a helper directly and compare
 * its result with worked values, with HelperLog catching any warnings. The probe works
 * differently: it returns at once with an object that is finished later through a MainThreadQueue.
 * Its tests therefore drain the queue until done() holds, and only then read available().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <thread>

#include "engine/core/random.h"
#include "engine/platform/deployment_settings.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/main_thread_queue.h"
#include "game/helpers/tools.h"
#include "tests/game/helpers_fixture.h"
#include "tests/support/loopback_server.h"

namespace vb::test {
namespace {

// Compares each channel with a small tolerance, since the expected values are fractions such as
// 216 / 255 that a float cannot hold exactly.
void expectColor(Color c, float r, float g, float b, float a) {
  EXPECT_NEAR(c.r, r, 1e-4f);
  EXPECT_NEAR(c.g, g, 1e-4f);
  EXPECT_NEAR(c.b, b, 1e-4f);
  EXPECT_NEAR(c.a, a, 1e-4f);
}

TEST(HelpersTools, HexToColorReadsSixOrEightDigitsWithOrWithoutPrefixes) {
  // Each pair of digits is one channel divided by 255: in "#FFD83A", D8 is 13 * 16 + 8 = 216 and
  // 3A is 3 * 16 + 10 = 58. A leading "#" or "0x" is not counted among the digits.
  struct Case {
    const char* text;
    float r, g, b, a;
  } cases[] = {
      {"FFFFFF00", 1, 1, 1, 0},                    // eight digits: alpha read
      {"#FFD83A", 1, 216 / 255.f, 58 / 255.f, 1},  // six digits: opaque
      {"3499DBFF", 52 / 255.f, 153 / 255.f, 219 / 255.f, 1},
      {"#3499DB", 52 / 255.f, 153 / 255.f, 219 / 255.f, 1},
      {"0x3499db80", 52 / 255.f, 153 / 255.f, 219 / 255.f, 128 / 255.f},
      {"#00000000", 0, 0, 0, 0},
      {"1234567", 0x12 / 255.f, 0x34 / 255.f, 0x56 / 255.f, 1},  // seven: alpha only from exactly eight
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HelperLog log;
    expectColor(Tools::hexToColor(c.text), c.r, c.g, c.b, c.a);
    EXPECT_TRUE(log.lines.empty());
  }
  // Exact equality is possible because an alpha of FF reads as 1, the same value that six digits
  // get by default.
  EXPECT_EQ(Tools::hexToColor("3499DBFF"), Tools::hexToColor("#3499DB"));
}

TEST(HelpersTools, BadHexTextGivesOpaqueWhiteAndOneWarning) {
  // "GGHHII" and "#12 456" have six characters after any prefix, so they fail on their content and
  // not on their length. The others are too short.
  for (const char* bad : {"", "#FFF", "12345", "GGHHII", "#12 456", "0x"}) {
    SCOPED_TRACE(bad);
    HelperLog log;
    EXPECT_EQ(Tools::hexToColor(bad), Color::white());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("hexToColor"), std::string::npos);
  }
}

TEST(HelpersTools, ConsecutiveNumbersStepTowardsTheEndWithoutIt) {
  EXPECT_EQ(Tools::GenerateConsecutiveNumbers(0, 9), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  // The start is included and the end left out when counting down too, so 3 towards 0 stops at 1,
  // and equal ends give an empty list.
  EXPECT_EQ(Tools::GenerateConsecutiveNumbers(3, 0), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Tools::GenerateConsecutiveNumbers(-2, 1), (std::vector<int>{-2, -1, 0}));
  EXPECT_TRUE(Tools::GenerateConsecutiveNumbers(4, 4).empty());
}

TEST(HelpersTools, ShuffleIsAPermutationAndSpreadsEveryValueOverEveryPlace) {
  constexpr int n = 5, runs = 20000;
  int counts[n][n] = {};
  // The fixed seed makes the counts the same on every run, so the statistical bound below cannot
  // fail now and then by chance.
  Random random(7);
  for (int run = 0; run < runs; ++run) {
    std::vector<int> a = Tools::GenerateConsecutiveNumbers(0, n);
    Tools::ShuffleNumbers(a, random);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    // Sorting must give back 0 to 4, which shows that no value was lost or doubled. It also keeps
    // a[place] a valid index into counts.
    ASSERT_EQ(sorted, Tools::GenerateConsecutiveNumbers(0, n));
    for (int place = 0; place < n; ++place) ++counts[a[place]][place];
  }
  // Each value lands in each place about runs / n times (4000; 5 sigma is about 280).
  for (int v = 0; v < n; ++v)
    for (int place = 0; place < n; ++place) EXPECT_NEAR(counts[v][place], runs / n, 300) << v << "@" << place;

  // Different seeds give different orders; the world's source is used without one.
  World world;
  world.random().setSeed(1);
  std::vector<int> first = Tools::GenerateConsecutiveNumbers(0, 10), second = first;
  Tools::ShuffleNumbers(first);
  world.random().setSeed(2);
  Tools::ShuffleNumbers(second);
  EXPECT_NE(first, second);
}

TEST(HelpersTools, AngleBetweenVectorsIsSignedByTheSecondPointsHeight) {
  EXPECT_NEAR(Tools::AngleBetweenVector2({0, 0}, {0, -1}), -90, 1e-4);
  EXPECT_NEAR(Tools::AngleBetweenVector2({0, 0}, {0, 1}), 90, 1e-4);
  EXPECT_NEAR(Tools::AngleBetweenVector2({1, 1}, {2, 1}), 0, 1e-4);
  EXPECT_NEAR(Tools::AngleBetweenVector2({1, 1}, {0, 1}), 180, 1e-4);
  // The offset (-1, -1) points down and to the left, 135 degrees away from the x axis. The sign is
  // negative because the second point is lower, so the result is -135 and not 225.
  EXPECT_NEAR(Tools::AngleBetweenVector2({0, 0}, {-1, -1}), -135, 1e-3);
}

TEST(HelpersTools, SegmentIntersectionCases) {
  // Touching at an end counts as crossing. Parallel segments do not cross, and neither do
  // collinear ones, even where they share a stretch such as (1, 0) to (2, 0). In "lines cross
  // beyond one segment" the full lines meet at (2.5, 2.5), but the first segment already ends at
  // (1, 1).
  struct Case {
    const char* what;
    Vec2 p1, p2, p3, p4;
    bool crosses;
    Vec2 at;
  } cases[] = {
      {"an X", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
      {"a T touching at an end", {0, 0}, {2, 0}, {1, 0}, {1, 2}, true, {1, 0}},
      {"shared end points", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true, {1, 1}},
      {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}},
      {"collinear and overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},
      {"lines cross beyond one segment", {0, 0}, {1, 1}, {3, 0}, {2, 5}, false, {}},
      {"boxes apart", {0, 0}, {1, 1}, {5, 5}, {6, 4}, false, {}},
      {"crossing, reversed order", {2, 2}, {0, 0}, {2, 0}, {0, 2}, true, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A point that no case expects, so a write to the output on a failed call would show.
    Vec2 at{-99, -99};
    EXPECT_EQ(Tools::lineIntersection(c.p1, c.p2, c.p3, c.p4, at), c.crosses);
    if (c.crosses) {
      EXPECT_NEAR(at.x, c.at.x, 1e-4);
      EXPECT_NEAR(at.y, c.at.y, 1e-4);
    } else {
      EXPECT_EQ(at, Vec2(-99, -99));  // left alone
    }
  }
}

TEST(HelpersTools, ProbeAnswerNeedsAGoodStatusAndTheMarkerEarlyInTheBody) {
  EXPECT_TRUE(Tools::probeAnswerHasMarker(200, "<!doctype html><html lang=en>", "<html"));
  EXPECT_TRUE(Tools::probeAnswerHasMarker(298, "<html>", "<html"));
  // The upper bound is exclusive: 298 passes and 299 does not.
  EXPECT_FALSE(Tools::probeAnswerHasMarker(299, "<html>", "<html"));
  EXPECT_FALSE(Tools::probeAnswerHasMarker(404, "<html>", "<html"));
  EXPECT_FALSE(Tools::probeAnswerHasMarker(200, "", "<html"));
  EXPECT_FALSE(Tools::probeAnswerHasMarker(200, std::string(80, ' ') + "<html>", "<html"));  // past 80 characters
}

TEST(HelpersTools, NetworkProbeDoesNotBlockAndReportsFailuresAsNoNetwork) {
  HelperLog log;
  MainThreadQueue queue;
  Web web(queue);
  DeploymentSettings settings;
  // Not configured: done at once, no network, one warning.
  auto unset = Tools::internetNetworkAvailable(web, settings);
  EXPECT_TRUE(unset->done());
  EXPECT_FALSE(unset->available());
  EXPECT_TRUE(log.has("network_probe_url"));

  // An address the web layer refuses (plain http off loopback) fails without a wait.
  ASSERT_TRUE(settings.merge(R"({"network_probe_url": "http://example.com/", "network_probe_marker": "<html",
                                 "network_probe_timeout_seconds": 1})",
                             "test"));
  auto refused = Tools::internetNetworkAvailable(web, settings);
  // The result is delivered by draining the queue, so waiting alone would not finish the probe.
  // The count limits the sleeping to about 200 * 5 ms = 1 s, so a probe that never ends fails the
  // assertion below and does not hang the test.
  for (int i = 0; i < 200 && !refused->done(); ++i) {
    queue.drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(refused->done());
  EXPECT_FALSE(refused->available());
}

// Runs a probe against a local page, draining the queue as the frame loop would.
bool probeLocal(HttpReply reply) {
  LoopbackServer server([reply](const std::string&) { return reply; });
  // Declared before the Web object that is built on it, so it is also destroyed after it.
  MainThreadQueue queue;
  Web web(queue);
  // Needed because the local server is reached over plain http, which the web layer otherwise
  // refuses.
  web.setAllowInsecureLoopback(true);
  DeploymentSettings settings;
  EXPECT_TRUE(settings.merge(R"({"network_probe_url": ")" + server.host() + "/" +
                                 R"(", "network_probe_marker": "<html", "network_probe_timeout_seconds": 2})",
                             "test"));
  auto probe = Tools::internetNetworkAvailable(web, settings);
  EXPECT_FALSE(probe->done());  // returned at once, the answer comes later
  // At least 400 * 5 ms = 2 s of waiting, as long as the timeout given to the probe.
  for (int i = 0; i < 400 && !probe->done(); ++i) {
    queue.drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(probe->done());
  return probe->available();
}

TEST(HelpersTools, NetworkProbeFetchesThePageAndLooksForTheMarker) {
  EXPECT_TRUE(probeLocal({200, "<!doctype html><html><body>hello</body></html>"}));
  // Each refused page meets only one of the two conditions: this one has a good status but no
  // marker, the next has the marker but status 503.
  EXPECT_FALSE(probeLocal({200, "{\"json\": true}"}));
  EXPECT_FALSE(probeLocal({503, "<html>down</html>"}));
}

TEST(HelpersTools, PackageCheckAsksForTheOnePackage) {
  DeploymentSettings settings;
  ASSERT_TRUE(settings.merge(R"({"installed_packages": ["com.a.one", "com.b.two"]})", "test"));
  HostBridge bridge(settings);
  EXPECT_TRUE(Tools::checkPackageAppIsPresent(bridge, "com.b.two"));
  // The whole name must match: "com.b" is only the beginning of an installed package's name, so it
  // is not found.
  EXPECT_FALSE(Tools::checkPackageAppIsPresent(bridge, "com.b"));
  EXPECT_FALSE(Tools::checkPackageAppIsPresent(bridge, ""));
}

}  // namespace
}  // namespace vb::test
