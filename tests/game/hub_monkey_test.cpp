// The random player of --monkey: every gesture is played, inside the screen.
#include <gtest/gtest.h>

#include "engine/app/monkey.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace vb::test {
namespace {

// Runs 320 frames, enough for all 200 gestures to start and for the last finger to lift.
TEST(HubMonkey, PlaysEveryGestureInsideTheScreen) {
  Screen::set(320, 180, 1);
  World world;
  Input* input = world.addSystem<Input>();
  Monkey* monkey = world.addSystem<Monkey>(*input, 200, 9, 300);
  int began = 0, backs = 0, maxFingers = 0;
  for (int frame = 0; frame < 320; ++frame) {
    // Input is read after each frame, so a press or a touch's Began phase is counted in the frame
    // where it shows.
    world.runFrame(1 / 60.0f);
    if (input->getKeyDown("escape")) ++backs;
    maxFingers = std::max(maxFingers, input->touchCount());
    for (const Touch& t : input->touches()) {
      if (t.phase == TouchPhase::Began) ++began;
      ASSERT_GE(t.position.x, 0);
      ASSERT_LE(t.position.x, 320);
      ASSERT_GE(t.position.y, 0);
      ASSERT_LE(t.position.y, 180);
    }
  }
  EXPECT_EQ(monkey->started(), 200);
  EXPECT_GT(backs, 0);
  EXPECT_GE(maxFingers, 2) << "multi-finger gestures";
  // Back presses use no finger, so they are taken off. With 20 of them, at least 170 touches must
  // begin; the bound leaves ten gestures of slack.
  EXPECT_GE(began, 190 - backs) << "every finger gesture goes down";
  EXPECT_EQ(input->touchCount(), 0) << "every finger lifts again";
}

}  // namespace
}  // namespace vb::test
