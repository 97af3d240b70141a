// What a released balloon does: flies away and bursts on a tap, escapes
// whistling along its path while it shrinks, or bursts at once; and ten
// balloons pumped show all three.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/vibrator.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "tests/game/inflateballoons/fixture.h"

namespace vb::test {
namespace {

TEST_F(InflateTest, AFlyingBalloonSwingsUpDriftsAwayAndBurstsWhenTapped) {
  BallonInflable* b = fullCopy();
  b->flow = BallonInflable::kFlying;
  // The outcome is set and started by hand, so the test does not depend on the random choice made
  // at a release.
  b->ballonSucces();
  EXPECT_FLOAT_EQ(b->airOnBallon, -1);
  EXPECT_EQ(b->rigidbody->bodyType, BodyType::Dynamic);
  // The copy is created turned to 90 degrees. The swing starts 22.503 degrees beyond that and is
  // back at 90 within 0.15 s.
  EXPECT_NEAR(b->transform().localEulerAngles().z, 112.503f, 1e-3);
  seconds(0.15f);
  EXPECT_NEAR(b->transform().localEulerAngles().z, 90, 1e-3);
  EXPECT_LT(b->rigidbody->velocity().x, 0) << "pushed away to the left";
  // The air is -1 by now, far below the 30 from which the big look is chosen, so the look must be
  // kept for a flying balloon instead of following the air.
  frames(1);
  EXPECT_TRUE(showing(*b, 1)) << "a flying balloon keeps its big look";
  EXPECT_FALSE(showing(*b, 0));
  EXPECT_FALSE(showing(*b, 2));
  seconds(1);
  EXPECT_GT(b->transform().position().y, pumped().transform().position().y) << "and rises";

  // The handle turns false when the object is destroyed. b itself must not be touched after the
  // wait below, which is why the last check goes through the handle.
  Handle<Object> flying(&b->object());
  tap(b->rigidbody->worldCenterOfMass());
  EXPECT_FALSE(showing(*b, 1)) << "a tap bursts it";
  EXPECT_TRUE(b->particles->isPlaying());
  seconds(b->explosionClip->length() + 0.05f);
  EXPECT_FALSE(flying) << "gone once its burst has sounded";
}

TEST_F(InflateTest, OnlyAFlyingBalloonBurstsOnATap) {
  pumped().onTouch();
  EXPECT_FLOAT_EQ(pumped().airOnBallon, 6) << "the pump's balloon ignores taps";
  BallonInflable* escaping = fullCopy();
  escaping->flow = BallonInflable::kEscaping;
  escaping->startCourse();
  escaping->onTouch();
  frames(1);
  EXPECT_TRUE(showing(*escaping, 2)) << "an escaping balloon ignores taps";
  // A burst sets the air to -1, so an unchanged 82 shows that none began.
  EXPECT_FLOAT_EQ(escaping->airOnBallon, 82);
}

TEST_F(InflateTest, AnEscapingBalloonWhistlesShrinksSlowsBuzzesAndIsGoneAfterThreeAndAHalfSeconds) {
  // The counter is global and keeps what earlier tests added, so only the difference is compared.
  const int buzzes = Vibrator::global().count();
  BallonInflable* b = fullCopy();
  b->flow = BallonInflable::kEscaping;
  b->startCourse();
  FollowPoints& path = *b->followPoints;
  EXPECT_TRUE(path.isPlay);
  EXPECT_FLOAT_EQ(b->maxSize, 3.7f);
  EXPECT_TRUE(b->audioSource->isPlaying());
  EXPECT_TRUE(b->audioSource->loop);
  EXPECT_EQ(b->audioSource->clip, b->desInflateClip);
  const float speed = path.speed;
  frames(1);
  EXPECT_TRUE(showing(*b, 2)) << "the escaping look";

  seconds(1);
  EXPECT_NEAR(path.speed, speed - 3, 0.1f) << "3 units per second slower each second";
  // (set in the update, before the frame's tween step)
  EXPECT_NEAR(b->audioSource->volume, b->transform().localScale().x / 3.7f, 0.02f) << "the whistle fades as it shrinks";
  EXPECT_LT(b->audioSource->volume, 1);
  // About 2.1 s after the start: the buzzes come ten a second for 2 s, so the 20th is in and no
  // 21st may follow.
  seconds(1.1f);
  EXPECT_EQ(Vibrator::global().count() - buzzes, 20) << "20 buzzes over 2 s";
  EXPECT_EQ(Vibrator::global().lastMilliseconds(), 500);
  Handle<Object> escaping(&b->object());
  // Brings the total to about 3.55 s, just past the 3.5 s after which the balloon is removed.
  seconds(1.45f);
  EXPECT_FALSE(escaping) << "removed 3.5 s after it set off";
}

TEST_F(InflateTest, ASlowEscapeKeepsGoingForwardAtItsFloorSpeed) {
  BallonInflable* b = fullCopy();
  b->flow = BallonInflable::kEscaping;
  // The course loses 3 units per second for 3.5 s, 10.5 in all. From 4 it would reach zero after
  // about 1.3 s and be at -3.5 after 2.5 s, moving backwards; the floor prevents that.
  b->followPoints->speed = 4;  // a scene value under 3 x 3.5
  b->startCourse();
  seconds(2.5f);
  EXPECT_FLOAT_EQ(b->followPoints->speed, b->minCourseSpeed);
  ASSERT_GT(b->minCourseSpeed, 0);
  const int wayPoint = b->followPoints->currentWayPoint;
  const Vec2 target = b->points[static_cast<std::size_t>(wayPoint)]->transform().position().xy();
  const float before = Vec2::distance(b->transform().position().xy(), target);
  seconds(0.5f);
  const float after = Vec2::distance(b->transform().position().xy(), target);
  // Either the balloon is nearer to the same way point or it has passed it and aims at the next,
  // where the old distance no longer says anything.
  EXPECT_TRUE(after < before || b->followPoints->currentWayPoint != wayPoint) << "it never turns back";
}

TEST_F(InflateTest, ABurstingBalloonPopsAtOnceAndIsGoneAfterItsSound) {
  BallonInflable* b = fullCopy();
  b->flow = BallonInflable::kBursting;
  b->explote();
  frames(1);
  EXPECT_FLOAT_EQ(b->airOnBallon, -1);
  // A burst resets flow, so from outside a bursting balloon looks like one on the pump. The last
  // test in the file has to translate that back.
  EXPECT_EQ(b->flow, BallonInflable::kOnPump);
  for (std::size_t look = 0; look < 3; ++look) EXPECT_FALSE(showing(*b, look)) << look;
  EXPECT_TRUE(b->particles->isPlaying());
  EXPECT_TRUE(b->audioSource->isPlaying());
  Handle<Object> bursting(&b->object());
  // The looks are hidden at once, but the object has to live on while its sound and particles
  // play. It is checked just before and just after the clip's end.
  seconds(b->explosionClip->length() - 0.1f);
  EXPECT_TRUE(bursting);
  seconds(0.15f);
  EXPECT_FALSE(bursting);
}

TEST_F(InflateTest, AReleasedBalloonThatReachesAKillWallIsRemoved) {
  BallonInflable* b = fullCopy();
  Handle<Object> copy(&b->object());
  // No outcome has been started for this copy, so neither a burst nor an escape can be what
  // removes it.
  b->transform().setPosition(Vec3{0, 7.5f, 0});
  seconds(0.1f);
  EXPECT_FALSE(copy);
}

TEST_F(InflateTest, TenBalloonsPumpedShowEachOfTheThreeOutcomes) {
  // A fixed seed makes the random choices repeatable; the ten draws it gives must include all
  // three outcomes.
  world.random().setSeed(2);
  std::set<int> outcomes;
  int balloons = 0;
  // 13 strokes for the first balloon and 12 for each of the other nine: 121 strokes, ten balloons.
  for (int stroke = 0; stroke < 13 + 12 * 9; ++stroke) {
    std::vector<BallonInflable*> before = released();
    // No frame runs between the two lists, so a longer list means that this very stroke released a
    // balloon.
    game->touchMachineTop();
    std::vector<BallonInflable*> after = released();
    if (after.size() > before.size()) {
      ++balloons;
      BallonInflable* b = after.back();
      outcomes.insert(b->flow == BallonInflable::kOnPump ? BallonInflable::kBursting : b->flow);
      // An escaping balloon keeps the air it was released with, 84 for the first and 82 for later
      // ones, which is 4 and 2 over kFull. Flying and bursting have already set it to -1.
      EXPECT_FLOAT_EQ(b->airOnBallon,
                      b->flow == BallonInflable::kEscaping ? pumped().kFull + (balloons == 1 ? 4 : 2) : -1);
    }
    frames(2);
  }
  EXPECT_EQ(balloons, 10);
  EXPECT_EQ(outcomes, (std::set<int>{BallonInflable::kBursting, BallonInflable::kEscaping, BallonInflable::kFlying}));
}

}  // namespace
}  // namespace vb::test
