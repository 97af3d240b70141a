/*
 * Checks when routines resume, how they nest and what ends them early. The fixture runs one frame
 * before it makes the component, so the first segment of a routine started at once carries frame
 * number 1. Routines write "step@frame", which shows both the order of the steps and the frame of
 * each resume.
 */
#include <gtest/gtest.h>

#include "tests/core/fixtures.h"

namespace vb::test {
namespace {

constexpr float kDt = 1 / 60.0f;

// Routines that write what they do, with the frame it happened in.
class Sequencer : public Component {
  VB_COMPONENT(Sequencer, Component)
 public:
  std::vector<std::string> steps;
  void note(const std::string& s) { steps.push_back(s + "@" + std::to_string(world().time().frameCount)); }

  Routine blink(int times) {
    for (int i = 0; i < times; ++i) {
      note("blink" + std::to_string(i));
      // The wait follows the last blink too: blink(2) writes blink0 in frame 1, blink1 in frame 13
      // and blinked in frame 25.
      co_await wait(0.2f);
    }
    note("blinked");
  }
  Routine waitZero() {
    note("before");
    co_await wait(0);
    note("after");
  }
  Routine hideSelf() {
    note("hiding");
    // Hiding the object ends the routine, but the segment that is running goes on to its next
    // co_await. Only the resume after that is dropped, so "never" is not written.
    object().setActive(false);
    note("still running");
    co_await nextFrame();
    note("never");
  }
  Routine nested() {
    note("outer");
    co_await blink(1);
    note("outer done");
  }
  Routine endOfFrameTwice() {
    co_await endOfFrame();
    note("eof1");
    // Reached when a frame is already ending, so it waits for the end of the next frame and not
    // for the same one again.
    co_await endOfFrame();
    note("eof2");
  }
  bool gate = false;
  Routine waitGate() {
    // The lambda reads gate through this, so a plain assignment from outside is enough to let the
    // routine go on.
    co_await until([this] { return gate; });
    note("opened");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.runFrame(kDt);  // frame 1
    seq = world.createObject("seq")->addComponent<Sequencer>();
  }
  World world;
  Sequencer* seq = nullptr;
};

using Steps = std::vector<std::string>;

TEST_F(RoutineTest, FirstSegmentRunsInsideStartAndSecondsWaitCountsFrames) {
  seq->startRoutine(seq->blink(2), "blink");
  EXPECT_EQ(seq->steps, (Steps{"blink0@1"}));
  // 0.2 s at 60 frames per second: twelve frames later.
  runFrames(world, 11);
  // Frame 12 has just ended, one short of the frame in which the wait is over.
  EXPECT_EQ(seq->steps.size(), 1u);
  world.runFrame(kDt);
  EXPECT_EQ(seq->steps, (Steps{"blink0@1", "blink1@13"}));
  runFrames(world, 12);
  EXPECT_EQ(seq->steps.back(), "blinked@25");
  EXPECT_FALSE(seq->isRoutineRunning("blink"));
}

TEST_F(RoutineTest, WaitOfZeroResumesNextFrame) {
  seq->startRoutine(seq->waitZero());
  world.runFrame(kDt);
  EXPECT_EQ(seq->steps, (Steps{"before@1", "after@2"}));
}

TEST_F(RoutineTest, StartByNameWithArgumentsAndStopByNameEndsEveryInstance) {
  // Found through the method table at the end of the file, with 3 passed on as times. A second
  // start under the same name runs beside the first and does not replace it.
  seq->startRoutine("blink", 3);
  seq->startRoutine("blink", 3);
  seq->startRoutine(seq->waitZero(), "other");
  EXPECT_EQ(world.scheduler().runningCount(), 3u);
  seq->stopRoutine("blink");
  EXPECT_FALSE(seq->isRoutineRunning("blink"));
  EXPECT_TRUE(seq->isRoutineRunning("other"));
  // The blinks would go on in frames 13 and 25, and this runs up to frame 31, so their absence
  // shows that both instances ended.
  runFrames(world, 30);
  EXPECT_EQ(seq->steps, (Steps{"blink0@1", "blink0@1", "before@1", "after@2"}));
}

TEST_F(RoutineTest, AnotherComponentCanStopAndStartRoutinesOfThisOne) {
  Object* other = world.createObject("other");
  auto* rec = other->addComponent<Recorder>();
  // The routine body belongs to seq, the owner is rec: hiding rec's object ends it.
  rec->startRoutine(seq->blink(5), "blink");
  EXPECT_TRUE(rec->isRoutineRunning("blink"));
  EXPECT_FALSE(seq->isRoutineRunning("blink"));
  other->setActive(false);
  EXPECT_FALSE(rec->isRoutineRunning("blink"));
  seq->startRoutine(seq->blink(5), "blink");
  // Showing the object again must not bring its routine back; the count of 0 further down covers
  // that as well.
  rec->object().setActive(true);
  seq->stopAllRoutines();
  EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, HidingTheOwnerEndsRoutinesButDisablingTheComponentDoesNot) {
  seq->startRoutine(seq->blink(3), "blink");
  seq->setEnabled(false);
  EXPECT_TRUE(seq->isRoutineRunning("blink"));
  seq->setEnabled(true);
  seq->object().setActive(false);
  EXPECT_FALSE(seq->isRoutineRunning("blink"));
  seq->object().setActive(true);
  // Enough frames for the whole of blink(3), which would have ended in frame 37.
  runFrames(world, 40);
  EXPECT_EQ(seq->steps, (Steps{"blink0@1"}));
}

TEST_F(RoutineTest, AStepThatHidesItsOwnObjectFinishesAndIsNeverResumed) {
  seq->startRoutine(seq->hideSelf(), "hide");
  EXPECT_EQ(seq->steps, (Steps{"hiding@1", "still running@1"}));
  // Shown again so that the routine would have a chance to resume if it had only been paused.
  seq->object().setActive(true);
  runFrames(world, 3);
  EXPECT_EQ(seq->steps.size(), 2u);
  EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAHiddenObjectIsRefused) {
  seq->object().setActive(false);
  // An id of 0 means that nothing was started, and not even the first segment may have run.
  EXPECT_EQ(seq->startRoutine(seq->blink(1), "blink"), 0u);
  EXPECT_TRUE(seq->steps.empty());
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  seq->startRoutine(seq->nested(), "nested");
  runFrames(world, 12);
  EXPECT_EQ(seq->steps, (Steps{"outer@1", "blink0@1", "blinked@13", "outer done@13"}));
}

TEST_F(RoutineTest, EndOfFrameAndConditionWaits) {
  seq->startRoutine(seq->endOfFrameTwice());
  seq->startRoutine(seq->waitGate());
  world.runFrame(kDt);
  // Set between frames 2 and 3, so the condition first holds in frame 3.
  seq->gate = true;
  world.runFrame(kDt);
  // Conditions are checked with the frame's routines, before the end of the frame.
  EXPECT_EQ(seq->steps, (Steps{"eof1@2", "opened@3", "eof2@3"}));
}

TEST_F(RoutineTest, UnknownRoutineNameLogsAWarning) {
  std::vector<std::string> lines;
  auto old = Log::setSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
  EXPECT_EQ(seq->startRoutine("noSuchRoutine"), 0u);
  // The sink refers to a local vector, so the old one must be back before the test returns.
  Log::setSink(old);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("noSuchRoutine"), std::string::npos);
}

}  // namespace
}  // namespace vb::test

#include "engine/scene/reflect_impl.h"
// Only blink is started by name in these tests, so it alone needs an entry; the others are passed
// as routine objects.
VB_REFLECT(vb::test::Sequencer) { r.method("blink", &Sequencer::blink); }
