/*
 * Checks that a component's delayed calls fire on time, repeat, and stop when cancelled or when
 * their object is destroyed. Each test schedules "ping" by name, runs frames and counts the
 * "r.ping" lines in the shared journal.
 */
#include <gtest/gtest.h>

#include "tests/core/fixtures.h"

namespace vb::test {
namespace {

class DelayedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    world.runFrame(1 / 60.0f);
    rec = world.createObject("rec")->addComponent<Recorder>();
    // Drops the lines written while the component was being created.
    journal().clear();
  }
  int pings() const { return static_cast<int>(std::count(journal().begin(), journal().end(), "r.ping")); }
  World world;
  Recorder* rec = nullptr;
};

TEST_F(DelayedTest, FiresOnceAfterTheDelayAndSurvivesHiding) {
  rec->invoke("ping", 1.0f);
  rec->object().setActive(false);
  runFrames(world, 59);
  // One second is 60 frames, so nothing may fire in the first 59.
  EXPECT_EQ(pings(), 0);
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(pings(), 1);
  runFrames(world, 120);
  EXPECT_EQ(pings(), 1);
}

TEST_F(DelayedTest, CancelByNameAndCancelAll) {
  rec->invoke("ping", 0.5f);
  rec->invoke("ping", 0.5f);
  EXPECT_TRUE(rec->isInvoking("ping"));
  // One cancel by name removes both pending calls.
  rec->cancelInvoke("ping");
  EXPECT_FALSE(rec->isInvoking("ping"));
  rec->invoke("ping", 0.1f, 0.1f);
  runFrames(world, 30);
  // The calls fall due at frames 6, 12, 18, 24 and 30.
  EXPECT_EQ(pings(), 5) << "repeating every 0.1 s over half a second";
  rec->cancelInvoke();
  runFrames(world, 30);
  EXPECT_EQ(pings(), 5);
}

TEST_F(DelayedTest, DestroyingTheComponentCancels) {
  rec->invoke("ping", 0.1f);
  rec->object().destroy();
  runFrames(world, 20);
  EXPECT_EQ(pings(), 0);
}

TEST_F(DelayedTest, UnknownMethodIsRefusedWithAWarning) {
  int warnings = 0;
  auto old = Log::setSink([&](LogLevel l, std::string_view) { warnings += l == LogLevel::Warning; });
  rec->invoke("nope", 0.1f);
  Log::setSink(old);
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(rec->isInvoking("nope"));
}

}  // namespace
}  // namespace vb::test
