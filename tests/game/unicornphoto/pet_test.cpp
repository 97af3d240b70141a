// The pet: each button plays the animator state of its name from the start and
// the skeleton follows it, with the state's sounds; a new press cuts the sounds
// of the one before; a state the animator lacks plays nothing.
#include "tests/game/unicornphoto/fixture.h"

namespace vb::test {
namespace {

TEST_F(UnicornTest, EachButtonPlaysItsStateAndTheSkeletonFollowsBackToNormal) {
  EXPECT_EQ(petState(), "normal");
  EXPECT_EQ(petAnimation(), "normal");
  struct Case {
    const char* button;
    const char* state;
    float seconds;
  };
  for (Case c : {Case{"Milk", "milk", 3}, Case{"Donut", "donut", 3.2f}, Case{"Glasses", "glasses", 3},
                 Case{"Dance", "dance", 2.4f}}) {
    press(std::string("Panel/") + c.button);
    frames(1);
    EXPECT_EQ(petState(), c.state);
    EXPECT_EQ(petAnimation(), c.state) << c.button;
    seconds(c.seconds + 0.1f);
    EXPECT_EQ(petState(), "normal") << "after " << c.state;
    EXPECT_EQ(petAnimation(), "normal");
  }
  // The same button again restarts its animation.
  press("Panel/Dance");
  seconds(1);
  press("Panel/Dance");
  frames(1);
  EXPECT_LT(unicorn->petAnimator->normalizedTime(0), 0.1f);
}

TEST_F(UnicornTest, DonutThenMilkWithinASecondCutsTheBitesForTheMilk) {
  press("Panel/Donut");
  EXPECT_EQ(playing(), unicorn->audioAnimationdonut) << "the first bite";
  seconds(0.5f);
  press("Panel/Milk");
  EXPECT_EQ(playing(), unicorn->audioAnimationMilk);
  seconds(0.7f);  // past the second bite's time
  EXPECT_EQ(playing(), unicorn->audioAnimationMilk) << "no more bites";
  EXPECT_FALSE(unicorn->isRoutineRunning("donut"));

  press("Panel/Glasses");
  seconds(0.9f);
  EXPECT_NE(playing(), unicorn->audioAnimationGlasses) << "the glasses' sound comes after a second";
  seconds(0.15f);
  EXPECT_EQ(playing(), unicorn->audioAnimationGlasses);
  seconds(1.5f);
  EXPECT_FALSE(playing()) << "and is stopped 1.5 s later";
}

TEST_F(UnicornTest, AStateTheAnimatorLacksPlaysNothing) {
  unicorn->PlayPetAnimation("fly");
  frames(1);
  EXPECT_EQ(petState(), "normal");
  EXPECT_EQ(petAnimation(), "normal");
}

}  // namespace
}  // namespace vb::test
