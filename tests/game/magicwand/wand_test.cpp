// The magic wand frame by frame: it follows the tilt up, down and sideways,
// sparkles with one magic sound when it leans far, glows while it moves and
// rests after a second of stillness; the hint hand comes after 5 s without a
// lean.
#include "tests/game/magicwand/fixture.h"

namespace vb::test {
namespace {

TEST_F(WandTest, FlatDeviceLeavesTheWandAtRestAndTheHintBouncesInAfterFiveSeconds) {
  const Vec3 start = game->startWandPosition;
  seconds(4.8f);
  EXPECT_EQ(wand().position(), start);
  EXPECT_EQ(angle(), 0);
  EXPECT_EQ(animation(), "idle") << "rests after the first second";
  EXPECT_EQ(hintScale(), 0);
  seconds(0.5f);
  EXPECT_GT(hintScale(), 0) << "bouncing in";
  seconds(0.8f);
  EXPECT_NEAR(hintScale(), 0.5f, 1e-4);
}

TEST_F(WandTest, TiltMovesTheWandUpAndDownWithinOneUnit) {
  const float y0 = game->startWandPosition.y;
  ASSERT_EQ(y0, 0) << "the rule compares the target with 1.5 times the wand's height";
  struct Case {
    float ay, expected;
  };
  // The wand goes only when the target is more than 0.5 from 1.5 times its height: from the
  // middle a tilt of 0.3 leaves it there, and from -0.6 a stronger backward tilt does too.
  for (Case c : {Case{0.3f, 0}, Case{1, 1}, Case{0.4f, 0.4f}, Case{-0.6f, -0.6f}, Case{-3, -0.6f}, Case{0.2f, 0.2f},
                 Case{-1, -1}, Case{0, 0}}) {
    tilt({0, c.ay, -0.5f});
    seconds(0.5f);
    EXPECT_NEAR(height(), c.expected, 1e-3) << "ay " << c.ay;
    EXPECT_NEAR(wand().position().x, game->startWandPosition.x, 1e-5);
  }
}

TEST_F(WandTest, FarLeansSparkleOnceWithOneSound) {
  struct Case {
    float ax;
    float lean;  // degrees, positive to the left
    bool sparkles;
  };
  // 0.9 leans to 319.5 degrees (zone 270..320), -0.8 to 36 (zone 35..180); half a tilt stays out of both.
  for (Case c : {Case{0.9f, -40.5f, true}, Case{-0.8f, 36, true}, Case{0.5f, -22.5f, false}, Case{-0.7f, 31.5f, false},
                 Case{1.5f, -45, true}}) {
    tilt({0, 0, -1});
    seconds(3);  // upright again, the last sound over
    ASSERT_FALSE(game->soundLaunched);
    ASSERT_FALSE(game->soundPlaying);
    log.lines.clear();
    tilt({c.ax, 0, -0.4f});
    seconds(0.6f);
    EXPECT_NEAR(lean(), c.lean, 0.3f) << "ax " << c.ax;
    EXPECT_EQ(game->soundLaunched, c.sparkles) << "ax " << c.ax;
    EXPECT_EQ(game->soundPlaying, c.sparkles) << "ax " << c.ax;
    EXPECT_EQ(game->wandMagic->isPlaying(), c.sparkles) << "ax " << c.ax;
    if (!c.sparkles) continue;
    EXPECT_TRUE(voice().isPlaying());
    const float played = voice().timeSeconds(), sparkled = game->wandMagic->cycleTime();
    seconds(0.2f);  // holding the lean starts nothing new
    EXPECT_GT(voice().timeSeconds(), played) << "the same sound plays on, not restarted";
    EXPECT_GT(game->wandMagic->cycleTime(), sparkled) << "the same sparkle, not restarted";
  }
}

TEST_F(WandTest, ASecondSparkleWhileTheSoundPlaysStartsOnlyTheParticles) {
  tilt({0.95f, 0, -0.3f});
  seconds(0.4f);
  ASSERT_TRUE(game->soundPlaying);
  const AudioClipRef first = voice().clip;
  tilt({-0.95f, 0, -0.3f});  // straight across to the other zone
  for (int i = 0; i < 30 && game->soundLaunched; ++i) frames(1);
  ASSERT_FALSE(game->soundLaunched) << "left the right-hand zone";
  for (int i = 0; i < 30 && !game->soundLaunched; ++i) frames(1);
  ASSERT_TRUE(game->soundLaunched) << "entered the left-hand zone";
  ASSERT_TRUE(game->soundPlaying) << "the first sound still plays";
  EXPECT_LT(game->wandMagic->cycleTime(), 0.1f) << "the particles started again";
  EXPECT_EQ(voice().clip, first);
  EXPECT_GT(voice().timeSeconds(), 0.3f) << "the first sound was not cut";
}

TEST_F(WandTest, TheWandGlowsWhileItMovesAndRestsAfterOneStillSecond) {
  seconds(1.5f);
  ASSERT_EQ(animation(), "idle");
  tilt({-0.6f, 0, -0.8f});
  frames(2);
  EXPECT_EQ(animation(), "ON");
  seconds(0.9f);  // the lean ended within 0.3 s
  EXPECT_EQ(animation(), "ON");
  seconds(0.6f);
  EXPECT_EQ(animation(), "idle");
  EXPECT_NEAR(lean(), 27, 0.3f) << "still leaning, but still";
}

TEST_F(WandTest, LeaningKeepsTheHintAwayAndItComesBackFiveSecondsAfterTheLastLean) {
  seconds(6.5f);
  ASSERT_NEAR(hintScale(), 0.5f, 1e-4);
  tilt({-0.5f, 0, -0.8f});
  seconds(0.6f);
  EXPECT_LT(hintScale(), 0.5f) << "shrinking away";
  seconds(7);  // leaning all along
  EXPECT_EQ(hintScale(), 0);
  tilt({0, 0, -1});
  seconds(4.5f);
  EXPECT_EQ(hintScale(), 0);
  seconds(1.8f);
  EXPECT_NEAR(hintScale(), 0.5f, 1e-4) << "back after the lean ended";
  tilt({0.5f, 0, -0.8f});  // a lean to the right sends it away too
  seconds(1.5f);
  EXPECT_EQ(hintScale(), 0);
  tilt({0, 0, -1});
  seconds(6.5f);
  EXPECT_NEAR(hintScale(), 0.5f, 1e-4) << "and it comes back once the wand is upright";
}

TEST_F(WandTest, OneMoveAndOneRotationAtATimeWhileTheRuleFiresEveryFrame) {
  tilt({0.8f, 0.7f, -0.1f});
  for (int i = 0; i < 40; ++i) {
    frames(1);
    ASSERT_LE(Tween::countTweensOf(wand()), 2) << "frame " << i;
  }
  EXPECT_NEAR(lean(), -36, 0.05f);
  EXPECT_NEAR(height(), game->startWandPosition.y + 0.7f, 1e-3);
}

TEST_F(WandTest, LeavingDuringASoundAndComingBackStartsClean) {
  tilt({0.95f, 0.5f, -0.2f});
  seconds(0.4f);
  ASSERT_TRUE(game->soundPlaying);
  leave();
  EXPECT_FALSE(game->object().activeSelf());
  seconds(1);
  tilt({0, 0, -1});
  enter();
  EXPECT_EQ(angle(), 0);
  EXPECT_EQ(wand().position(), game->startWandPosition);
  EXPECT_EQ(hintScale(), 0);
  EXPECT_FALSE(game->soundPlaying);
  seconds(1);
  EXPECT_EQ(angle(), 0) << "no tween from before the visit";
  tilt({-0.9f, 0, -0.4f});
  seconds(0.5f);
  EXPECT_TRUE(game->soundPlaying) << "a sparkle on the new visit has its sound";
  EXPECT_TRUE(voice().isPlaying());
}

}  // namespace
}  // namespace vb::test
