// The inflating balloons' pump, frame by frame: strokes and releases, the
// fingers that pump, the hint, leaving and coming back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/tween.h"
#include "tests/game/inflateballoons/fixture.h"

namespace vb::test {
namespace {

// A stroke adds 6 air. The first balloon starts at 6, so 12 strokes give 6 + 72 = 78 and the 13th
// gives 84, which is past full. Later balloons start at 10, so 11 strokes give 76 and the 12th
// gives 82. That starting value is the whole reason for the different counts.
TEST_F(InflateTest, TheFirstBalloonGoesOnThe13thStrokeAndLaterOnesOnThe12th) {
  EXPECT_FLOAT_EQ(pumped().airOnBallon, 6) << "Init pumps once from empty";
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  for (int i = 1; i <= 12; ++i) stroke();
  EXPECT_FLOAT_EQ(pumped().airOnBallon, 78);
  EXPECT_TRUE(released().empty());
  // Longer than the 0.2 s growth, so the scale has settled at 78 x 0.035 + 1 = 3.73.
  seconds(0.25f);
  EXPECT_NEAR(pumped().transform().localScale().x, 78 * 0.035f + 1, 1e-4) << "each stroke grows it in 0.2 s";
  EXPECT_TRUE(showing(pumped(), 1)) << "the big look from 30 air on";
  EXPECT_FALSE(showing(pumped(), 0));

  stroke();
  ASSERT_EQ(released().size(), 1u) << "the 13th stroke lets the first balloon go";
  EXPECT_FLOAT_EQ(pumped().airOnBallon, 10);
  EXPECT_EQ(pumped().flow, BallonInflable::kOnPump);
  EXPECT_EQ(pumped().transform().localScale(), (Vec3{0, 0, 0}));

  for (int i = 1; i <= 11; ++i) stroke();
  EXPECT_FLOAT_EQ(pumped().airOnBallon, 76);
  // Compared by pointer rather than by count, since the first balloon may be removed while the
  // second is being pumped.
  std::vector<BallonInflable*> before = released();
  stroke();
  EXPECT_FLOAT_EQ(pumped().airOnBallon, 10) << "later balloons go on the 12th";
  std::vector<BallonInflable*> after = released();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(std::find(before.begin(), before.end(), after.back()), before.end()) << "a new copy";
}

TEST_F(InflateTest, AStrokeGrowsTheBalloonWithABouncyPopItsSoundAndThePumpsPush) {
  // Without this wait Init's own growth would still be running and the stroke would not start from
  // the 6-air scale of 1.21.
  seconds(0.3f);  // Init's breath of air is in
  stroke();
  EXPECT_EQ(game->machine->currentAnimation(0), "accion");
  EXPECT_TRUE(pumped().audioSource->isPlaying());
  frames(3);
  // Growth from 1.21 to 1.42, caught midway. The bouncy curve may dip a little under its start,
  // hence the 0.05 of slack.
  const float s = pumped().transform().localScale().x, goal = 12 * 0.035f + 1, from = 6 * 0.035f + 1;
  EXPECT_GT(s, from - 0.05f);
  EXPECT_LT(s, goal);
  seconds(0.5f);
  EXPECT_EQ(game->machine->currentAnimation(0), "idle") << "0.5 s after the push";
  EXPECT_NEAR(pumped().transform().localScale().x, goal, 1e-4);
}

// The result counts pumps: 6 is none, 12 is one, 18 is two. A finger pumps when it comes onto the
// handle, by press or by sliding, and can pump again once it has left; resting or moving about on
// the handle adds nothing.
TEST_F(InflateTest, EachFingerPumpsOncePerPressOnTheHandle) {
  const Vec2 off{-6, 3};
  struct Case {
    const char* what;
    std::vector<std::pair<char, Vec2>> steps;  // 'd' down, 'm' move, 'u' up, 'w' a rest of 10 frames
    float air;
  };
  const Vec2 h = handle(), h2 = handle() + Vec2{0.6f, 0.2f};
  for (const Case& c : {
           Case{"a finger held still", {{'d', h}, {'w', h}, {'w', h}, {'u', h}}, 12},
           Case{"moving about on the handle", {{'d', h}, {'m', h2}, {'m', h}, {'u', h}}, 12},
           Case{"sliding on from outside", {{'d', off}, {'m', h}, {'m', h2}, {'u', h2}}, 12},
           Case{"off and back on again", {{'d', h}, {'m', off}, {'m', h}, {'u', h}}, 18},
           Case{"a press elsewhere", {{'d', off}, {'m', off + Vec2{1, 0}}, {'u', off}}, 6},
       }) {
    // Puts the air back to 6, so that each case counts from the same start in the shared world.
    game->Restart();
    ASSERT_FLOAT_EQ(pumped().airOnBallon, 6);
    // The point of a 'w' step is ignored. The steps all use finger 1, so one finger's state is
    // followed through the case.
    for (auto [kind, at] : c.steps) {
      if (kind == 'd') down(at, 1);
      if (kind == 'm') move(at, 1);
      if (kind == 'u') up(at, 1);
      if (kind == 'w') frames(10);
    }
    EXPECT_FLOAT_EQ(pumped().airOnBallon, c.air) << c.what;
  }
}

TEST_F(InflateTest, UpToFiveFingersPumpTogetherAndTheMouseCountsAsTheFirst) {
  EXPECT_EQ(GameControllerInflateBallons::finger(10), 0);
  EXPECT_EQ(GameControllerInflateBallons::finger(4), 4);
  EXPECT_EQ(GameControllerInflateBallons::finger(5), -1);
  EXPECT_EQ(GameControllerInflateBallons::finger(-1), -1);

  // The six fingers spread from 0.5 left to 0.5 right of the middle and go down before one frame
  // runs, so they pump together: five strokes of 6 on top of 6 make 36.
  for (long long f = 0; f < 6; ++f) input->injectDown(f, pixels(handle() + Vec2{0.2f * f - 0.5f, 0}));
  frames(1);
  EXPECT_FLOAT_EQ(pumped().airOnBallon, 6 + 5 * 6) << "the sixth finger does not pump";
  for (int f = 0; f < 5; ++f) EXPECT_TRUE(game->isMachineActive[static_cast<std::size_t>(f)]) << f;
  for (long long f = 0; f < 6; ++f) input->injectUp(f, pixels(handle()));
  frames(1);
  for (int f = 0; f < 5; ++f) EXPECT_FALSE(game->isMachineActive[static_cast<std::size_t>(f)]) << f;

  // Called directly, so the mouse's id 10 is covered in builds without a mouse too. It takes slot
  // 0 and adds 6, from 36 to 42; id 7 maps to no slot and adds nothing.
  game->touchBegan(10, handle());
  EXPECT_TRUE(game->isMachineActive[0]);
  EXPECT_FLOAT_EQ(pumped().airOnBallon, 42);
  game->touchBegan(7, handle());
  EXPECT_FLOAT_EQ(pumped().airOnBallon, 42);
}

TEST_F(InflateTest, AfterFiveSecondsWithoutPumpingTheHandPulsesOverThePump) {
  SpriteRenderer& hand = *game->hand;
  EXPECT_FLOAT_EQ(hand.color.a, 0);
  seconds(4.9f);
  EXPECT_FLOAT_EQ(hand.color.a, 0);
  // 4.9 + 0.45 = 5.35 s: the 5 s wait plus time for the fade-in to finish.
  seconds(0.45f);
  EXPECT_NEAR(hand.color.a, 1, 1e-4);
  float smallest = 1, largest = 0;
  // Has to span a whole 2 s pulse, or one of the two extremes would be missed.
  for (int i = 0; i < 150; ++i) {
    frames(1);
    smallest = std::min(smallest, hand.transform().localScale().x);
    largest = std::max(largest, hand.transform().localScale().x);
  }
  EXPECT_NEAR(smallest, 0.75f, 0.02f) << "it pulses to 0.75 and back every 2 s";
  EXPECT_NEAR(largest, 1, 0.02f);

  stroke();
  seconds(0.35f);
  EXPECT_NEAR(hand.color.a, 0, 1e-4) << "a stroke fades it out";
  // 0.35 + 4.5 = 4.85 s since the stroke, still under the 5 s; the 0.5 s after it takes the wait
  // past 5 s again.
  seconds(4.5f);
  EXPECT_NEAR(hand.color.a, 0, 1e-4) << "and the wait starts again";
  seconds(0.5f);
  EXPECT_NEAR(hand.color.a, 1, 1e-4);
}

TEST_F(InflateTest, LeavingRemovesTheReleasedBalloonsAndStopsTheMusicComingBackStartsEmpty) {
  AudioSource& music = *game->backgroundAudioSource;
  EXPECT_TRUE(music.isPlaying());
  for (int i = 0; i < 13; ++i) stroke();
  // Leaves the next balloon part full, at 10 + 5 x 6 = 40, so that coming back at 6 proves a fresh
  // start and not a balloon carried over.
  for (int i = 0; i < 5; ++i) stroke();
  ASSERT_EQ(game->ballonParent->childCount(), 1u);
  leave();
  // Removal is carried out in the frame, and childCount() still includes balloons that are merely
  // waiting for it.
  frames(1);
  EXPECT_EQ(game->ballonParent->childCount(), 0u);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_FALSE(game->touchHandler()->isActive());

  enter();
  EXPECT_FLOAT_EQ(pumped().airOnBallon, 6);
  EXPECT_TRUE(music.isPlaying());
  for (bool active : game->isMachineActive) EXPECT_FALSE(active);
  seconds(0.25f);
  EXPECT_NEAR(pumped().transform().localScale().x, 6 * 0.035f + 1, 1e-4) << "from nothing to one breath of air";
}

}  // namespace
}  // namespace vb::test
