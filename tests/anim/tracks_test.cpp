/*
 * Checks how animation tracks advance, complete, queue up and give way to each other. The fixture
 * puts an animation component and a log on one object; completions reach the log through
 * onComplete and are stored with the frame they came in, so timing is stated as a list such as
 * "idle@30". Frames advance by a fixed kDt, which turns durations into frame counts: at 60 frames
 * a second, 0.5 s is 30 frames.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skin.h"
#include "engine/anim/wait.h"
#include "engine/scene/reflect_impl.h"
#include "tests/anim/fixtures.h"

namespace vb::test {
namespace {

// Notes each completion as "name@frame".
class CompletionLog : public Component {
  VB_COMPONENT(CompletionLog, Component)
 public:
  std::vector<std::string> seen;
  SkeletonAnimation* skeleton = nullptr;
  // Like a menu icon: after one cycle of "button", go back to "idle" once.
  bool pressFlow = false;
  void completed(const std::string& name) {
    seen.push_back(name + "@" + std::to_string(world().time().frameCount));
    // This replaces the entry while its own notice is being delivered. The name check stops the
    // completion of "idle" from starting "idle" again.
    if (pressFlow && name == "button") skeleton->setAnimation(0, "idle", false);
  }
  // The name is taken by value so that the coroutine keeps its own copy; a reference could dangle
  // once the routine has been suspended.
  Routine playOnce(std::string name) {
    skeleton->setAnimation(0, name, false);
    co_await untilComplete(*skeleton);
    seen.push_back("resumed@" + std::to_string(world().time().frameCount));
    skeleton->setAnimation(0, "idle", true);
  }
};

}  // namespace

VB_REFLECT(CompletionLog) {}

namespace {

class TracksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object* o = world.createObject("dancer");
    anim = o->addComponent<SkeletonAnimation>();
    anim->setSkeletonData(parseFigure());
    log = o->addComponent<CompletionLog>();
    log->skeleton = anim;
    anim->onComplete.add(log, &CompletionLog::completed);
  }
  float bodyRotation() { return anim->skeleton()->findBone("body")->rotation; }
  World world;
  SkeletonAnimation* anim = nullptr;
  CompletionLog* log = nullptr;
};

TEST_F(TracksTest, LoopingEntryCompletesAtTheEndOfEveryCycle) {
  ASSERT_TRUE(anim->setAnimation(0, "idle", true));
  runFrames(world, 95);
  // 0.5 s cycles at 60 frames a second end in frames 30, 60 and 90.
  EXPECT_EQ(log->seen, (std::vector<std::string>{"idle@30", "idle@60", "idle@90"}));
  EXPECT_EQ(anim->currentAnimation(), "idle");
}

TEST_F(TracksTest, OneShotEntryCompletesOnceAndHoldsItsLastPose) {
  anim->setAnimation(0, "wave", false);
  // 150 frames are 2.5 s against an animation of 1 s, long enough for a wrong second completion to
  // show up.
  runFrames(world, 150);
  EXPECT_EQ(log->seen, (std::vector<std::string>{"wave@60"}));
  EXPECT_EQ(anim->currentAnimation(), "wave") << "a finished entry stays until replaced";
  EXPECT_NEAR(anim->skeleton()->findBone("arm")->rotation, 90, 1e-3);
  EXPECT_TRUE(anim->state()->current(0)->finished());
}

TEST_F(TracksTest, TimeScaleSpeedsUpCycles) {
  anim->timeScale = 2;
  anim->setAnimation(0, "idle", true);
  runFrames(world, 31);
  // At twice the speed a 0.5 s cycle takes 0.25 s, or 15 frames.
  EXPECT_EQ(log->seen, (std::vector<std::string>{"idle@15", "idle@30"}));
  anim->timeScale = 0;
  runFrames(world, 60);
  EXPECT_EQ(log->seen.size(), 2u) << "a time scale of 0 holds the pose";
}

TEST_F(TracksTest, ListenerReplacingTheEntryEndsThatTracksNoticesForTheStep) {
  log->pressFlow = true;
  anim->setAnimation(0, "button", true);
  runFrames(world, 30);
  EXPECT_EQ(log->seen, (std::vector<std::string>{"button@30"}));
  EXPECT_EQ(anim->currentAnimation(), "idle");
  // One long step over several cycles: only the first notice is delivered,
  // since its listener replaced the entry.
  anim->setAnimation(0, "button", true);
  log->seen.clear();
  // "button" completed at frame 30 above, so its cycle is 0.5 s and this step spans four of them.
  // The frame count still rises by only one, to 31.
  world.runFrame(2.0f);
  EXPECT_EQ(log->seen, (std::vector<std::string>{"button@31"}));
  EXPECT_EQ(anim->currentAnimation(), "idle");
}

TEST_F(TracksTest, LongStepReportsEachCycle) {
  anim->setAnimation(0, "idle", true);
  // 1.6 s holds three whole cycles of 0.5 s with 0.1 s left over, and all three notices carry the
  // number of the one frame that was run.
  world.runFrame(1.6f);
  EXPECT_EQ(log->seen, (std::vector<std::string>{"idle@1", "idle@1", "idle@1"}));
}

TEST_F(TracksTest, QueuedEntryStartsWhenThePreviousEnds) {
  anim->setAnimation(0, "wave", false);
  anim->addAnimation(0, "idle", true);
  // One frame short of the end of the 1 s "wave", so the queued entry must still be waiting.
  runFrames(world, 59);
  EXPECT_EQ(anim->currentAnimation(), "wave");
  world.runFrame(kDt);
  EXPECT_EQ(anim->currentAnimation(), "idle");
  EXPECT_EQ(log->seen, (std::vector<std::string>{"wave@60"}));
  runFrames(world, 30);
  EXPECT_EQ(log->seen, (std::vector<std::string>{"wave@60", "idle@90"}));
  // Behind a looping entry, the next one waits for the end of the current cycle plus the delay.
  anim->addAnimation(0, "button", false, 0.25f);
  // "idle" has just finished a cycle at frame 90. The next cycle ends at frame 120 and the delay
  // of 0.25 s adds 15 frames, so the switch is due at frame 135, which is 45 frames from here.
  // After 44 it must not have happened yet.
  runFrames(world, 44);
  EXPECT_EQ(anim->currentAnimation(), "idle");
  world.runFrame(kDt);
  EXPECT_EQ(anim->currentAnimation(), "button");
}

TEST_F(TracksTest, SwitchingPutsWhatTheOldAnimationKeyedBackToSetup) {
  anim->setAnimation(0, "wave", false);
  // 40 frames are about 0.67 s: past the point where the hat is hidden, but before "wave" ends, so
  // the switch cuts into a running entry.
  runFrames(world, 40);
  Bone* arm = anim->skeleton()->findBone("arm");
  EXPECT_GT(arm->rotation, 10);
  EXPECT_EQ(anim->skeleton()->findSlot("hat")->attachment(), nullptr) << "wave hides the hat after 0.5 s";
  anim->setAnimation(0, "idle", true);
  // A single frame must bring the arm exactly to 0, so no share of the old pose may linger after
  // the switch.
  world.runFrame(kDt);
  EXPECT_FLOAT_EQ(arm->rotation, 0);
  EXPECT_EQ(arm->position, (Vec2{0.5f, 0}));
  EXPECT_NE(anim->skeleton()->findSlot("hat")->attachment(), nullptr);
}

TEST_F(TracksTest, PosesBetweenKeysAndWithHigherTracksOnTop) {
  anim->setAnimation(0, "idle", true);
  runFrames(world, 15);  // 0.25 s: the rotate key of 10 degrees
  EXPECT_NEAR(bodyRotation(), 10, 1e-3);
  runFrames(world, 15);  // back to 0 at the end of the cycle
  EXPECT_NEAR(bodyRotation(), 0, 1e-3);
  anim->setAnimation(1, "tint", false);
  // These 30 frames are also one whole cycle of "idle", which is why the body's rotation is
  // expected back at 0.
  runFrames(world, 30);
  Color c = anim->skeleton()->findSlot("body")->color;
  EXPECT_NEAR(c.r, 0.5f, 0.02f);
  EXPECT_NEAR(bodyRotation(), 0, 1e-3) << "track 1 keys only the colour; track 0 still turns the body";
  EXPECT_EQ(anim->currentAnimation(1), "tint");
  anim->clearTrack(1);
  // The colour is checked after another frame, in which the body is posed without track 1.
  world.runFrame(kDt);
  EXPECT_EQ(anim->skeleton()->findSlot("body")->color, Color::white());
  EXPECT_EQ(anim->currentAnimation(1), "");
}

TEST_F(TracksTest, UnknownNamesWarnAndChangeNothing) {
  anim->setAnimation(0, "idle", true);
  runFrames(world, 10);
  // Capture starts after the valid call. The five refused calls below log one line each, in call
  // order, so index 3 belongs to the skin.
  LogLines warnings;
  EXPECT_FALSE(anim->setAnimation(0, "dance", true));
  EXPECT_FALSE(anim->addAnimation(0, "dance", true));
  EXPECT_FALSE(anim->setAnimation(-1, "idle", true));
  EXPECT_FALSE(anim->setSkin("green"));
  EXPECT_FLOAT_EQ(anim->animationDuration("dance"), 0);
  ASSERT_EQ(warnings.lines.size(), 5u);
  EXPECT_EQ(warnings.lines[0], "object 'dancer' (skeletons/figure.json): no animation 'dance'");
  EXPECT_EQ(warnings.lines[3], "object 'dancer' (skeletons/figure.json): no skin 'green'");
  EXPECT_EQ(anim->currentAnimation(), "idle");
  EXPECT_NEAR(anim->state()->current(0)->time, 10 * kDt, 1e-6) << "the entry was not restarted";
}

TEST_F(TracksTest, DurationsByName) {
  EXPECT_FLOAT_EQ(anim->animationDuration("idle"), 0.5f);
  EXPECT_FLOAT_EQ(anim->animationDuration("wave"), 1.0f);
  EXPECT_FLOAT_EQ(anim->animationDuration("blink"), 0.0f);
  EXPECT_TRUE(anim->hasAnimation("button"));
}

TEST_F(TracksTest, ZeroLengthAnimationCompletesOnceEvenWhenLooping) {
  anim->setAnimation(0, "blink", true);
  runFrames(world, 5);
  // With a length of 0 every moment is the end of a cycle, so looping must not repeat the notice:
  // five frames give one, in the first.
  EXPECT_EQ(log->seen, (std::vector<std::string>{"blink@1"}));
}

TEST_F(TracksTest, RoutineWaitsForTheCompletion) {
  log->startRoutine(log->playOnce("wave"), "playOnce");
  runFrames(world, 62);
  // Completed in the late update of frame 60; the routine resumes in the next frame.
  EXPECT_EQ(log->seen, (std::vector<std::string>{"wave@60", "resumed@61"}));
  EXPECT_EQ(anim->currentAnimation(), "idle");
}

TEST_F(TracksTest, HiddenSkeletonDoesNotAdvance) {
  anim->setAnimation(0, "idle", true);
  runFrames(world, 20);
  anim->object().setActive(false);
  runFrames(world, 60);
  anim->object().setActive(true);
  runFrames(world, 10);
  // Only the 20 frames before hiding and the 10 after it count, which makes the 30 of one cycle.
  // The frame counter ran on through the 60 hidden ones, hence 90.
  EXPECT_EQ(log->seen, (std::vector<std::string>{"idle@90"}));
}

TEST(SkeletonAnimationFileTest, StartsFromItsFieldsAndWarnsWithoutData) {
  World world;
  Object* o = world.createObject("icon");
  auto* anim = o->addComponent<SkeletonAnimation>();
  LogLines warnings;
  EXPECT_FALSE(anim->setAnimation(0, "idle", true));
  // Asking for the current animation without data gives an empty name and logs nothing; the single
  // warning comes from setAnimation.
  EXPECT_EQ(anim->currentAnimation(), "");
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(warnings.lines[0], "object 'icon': SkeletonAnimation has no skeleton file");
  // The fields are set before the data because setSkeletonData is what applies them: no setSkin or
  // setAnimation call follows.
  anim->skin = "blue";
  anim->animation = "idle";
  anim->setSkeletonData(parseFigure());
  EXPECT_EQ(anim->currentAnimation(), "idle");
  EXPECT_EQ(anim->currentSkin()->name(), "blue");
}

}  // namespace
}  // namespace vb::test
