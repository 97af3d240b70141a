// The ball in the hole frame by frame: tilting rolls the ball, a goal draws it
// in with a cheer and a sparkle and brings both back elsewhere, the tilt hint
// comes after 5 still seconds.
#include <cmath>

#include "tests/game/ballinhole/fixture.h"

namespace vb::test {
namespace {

TEST_F(BallTest, TiltRollsTheBallAndAFlatDeviceLetsItRollOnSlowedOnlyByThePhysics) {
  const Vec2 start = ballAt();
  tilt({0.5f, 0, -0.85f});
  seconds(0.5f);
  EXPECT_GT(ballAt().x, start.x + 0.5f) << "rolls to the right";
  EXPECT_NEAR(ballAt().y, start.y, 1e-3);
  EXPECT_GT(ball().velocity().x, 0);

  tilt({0, 0, -1});
  frames(1);
  const Vec2 v = ball().velocity();
  frames(6);
  const Vec2 later = ball().velocity();
  EXPECT_GT(later.x, 0) << "still rolling";
  EXPECT_LT(later.x, v.x) << "the damping slows it";
  EXPECT_NEAR(later.x, v.x * std::pow(1 / (1 + 0.02f * ball().linearDamping), 5), 0.1f * v.x)
      << "by about the body's damping, five steps in six frames";
  EXPECT_NEAR(later.y, 0, 1e-4);

  tilt({0, -0.4f, -0.9f});
  seconds(0.3f);
  EXPECT_LT(ball().velocity().y, -1) << "down the screen";
}

TEST_F(BallTest, AGoalDrawsTheBallInCheersAndBringsBothBackApart) {
  const Vec2 hole = holeAt();
  log.lines.clear();
  dropIn();
  frames(1);
  ASSERT_TRUE(game->isRespawning);
  EXPECT_EQ(ball().velocity(), (Vec2{0, 0}));

  tilt({0.9f, 0.4f, -0.2f});  // tilting does nothing from now until both are back
  seconds(BallTest::kFrame * 18);
  EXPECT_NEAR(ballAt().x, holeCentre().x, 1e-3);
  EXPECT_NEAR(ballAt().y, holeCentre().y, 1e-3);
  EXPECT_NEAR(ballScale(), GameControllerBallHole::BALLENDSCALE, 1e-4);
  EXPECT_EQ(ball().velocity(), (Vec2{0, 0}));
  EXPECT_TRUE(game->GoalParitcles->isPlaying());
  EXPECT_TRUE(game->checkpoint->isPlaying());
  AudioSource& voice = *game->object().getComponent<AudioSource>();
  EXPECT_EQ(voice.clip, game->goalClip);
  EXPECT_TRUE(voice.isPlaying());

  seconds(cheerLength() + 0.05f);  // shrinking away, the ball held at the hole's centre
  EXPECT_TRUE(game->followHoleCenter);
  EXPECT_LT(holeScale(), 1);
  EXPECT_NEAR(ballAt().x, holeCentre().x, 1e-3);
  EXPECT_EQ(holeAt(), hole) << "still in its old place";

  seconds(0.1f);  // both back elsewhere, growing
  EXPECT_FALSE(game->followHoleCenter);
  EXPECT_FALSE(game->isRespawning);
  EXPECT_NE(holeAt(), hole);
  EXPECT_TRUE(inArea(ballAt()));
  EXPECT_TRUE(inArea(holeAt()));
  EXPECT_GE(Vec2::distance(ballAt(), holeAt()), game->minDistance - 0.05f);
  seconds(0.55f);
  EXPECT_NEAR(holeScale(), game->startHoleScale.x, 1e-4);
  EXPECT_NEAR(ballScale(), game->startBallScale.x, 1e-4);
  EXPECT_GT(std::fabs(ball().velocity().x), 0.5f) << "the held tilt rolls the ball again";
}

TEST_F(BallTest, TheNewHoleIsNeverCloserToTheBallThanMinDistance) {
  EXPECT_NEAR(game->minDistance, 0.7f + 0.52f + 1, 1e-4);
  Random& random = world.random();
  for (int i = 0; i < 2000; ++i) {
    Vec2 b{random.range(topLeft().x, bottomRight().x), random.range(bottomRight().y, topLeft().y)};
    Vec2 h = game->holePositionFor(b);
    ASSERT_GE(Vec2::distance(b, h), game->minDistance) << "ball at " << b.x << ", " << b.y;
    ASSERT_TRUE(inArea(h));
  }
  EXPECT_FALSE(log.has("no place")) << "the scene's area is tall enough";
}

TEST_F(BallTest, AnAreaTooSmallForTheRuleTakesTheFarthestHeightInsteadOfHanging) {
  game->vertexA->transform().setPosition({-1, 1, 0});
  game->vertexB->transform().setPosition({1, -1, 0});
  const Vec2 h = game->holePositionFor({0, 0.4f});
  EXPECT_EQ(h.y, -1) << "the height farthest from the ball";
  EXPECT_GE(h.x, -1);
  EXPECT_LE(h.x, 1);
  EXPECT_TRUE(log.has("no place in the area keeps the hole"));
  const std::size_t warnings = log.lines.size();

  dropIn();  // a whole goal in the small area
  seconds(0.4f + cheerLength() + 0.2f);
  EXPECT_FALSE(game->isRespawning);
  EXPECT_TRUE(inArea(ballAt()));
  EXPECT_TRUE(inArea(holeAt()));
  EXPECT_LE(log.lines.size(), warnings + 1) << "at most one line, not one a draw";
}

TEST_F(BallTest, TheHintComesAfterFiveStillSecondsAndSmallTiltsDoNotCount) {
  seconds(4.9f);
  EXPECT_EQ(hintScale(), 0);
  seconds(0.5f);
  EXPECT_NEAR(hintScale(), 0.5f, 0.02f);

  tilt({0.15f, -0.2f, -0.97f});  // 0.2 or less on both axes: still
  seconds(0.5f);
  EXPECT_NEAR(hintScale(), 0.5f, 0.02f);
  tilt({0.35f, -0.2f, -0.9f});  // 0.35 from the reference in x: a tilt
  seconds(0.25f);
  EXPECT_NEAR(hintScale(), 0, 1e-3);
  seconds(4.6f);
  EXPECT_NEAR(hintScale(), 0, 1e-3);
  seconds(0.5f);
  EXPECT_NEAR(hintScale(), 0.5f, 0.02f) << "5 s after the last tilt";
  tilt({0.35f, 0.3f, -0.9f});  // y 0.3 from its reference, still 0: the 0.2 of before did not move it
  seconds(0.25f);
  EXPECT_NEAR(hintScale(), 0, 1e-3);
  dropIn();  // and a goal keeps it away however still the device is
  seconds(0.4f + cheerLength());
  EXPECT_EQ(game->timeElapsed, 0);
}

TEST_F(BallTest, LeavingDuringAGoalAndComingBackStartsClean) {
  dropIn();
  seconds(0.3f + cheerLength() + 0.06f);  // shrinking, held at the centre
  ASSERT_TRUE(game->followHoleCenter);
  leave();
  seconds(1);
  enter();
  EXPECT_FALSE(game->isRespawning);
  EXPECT_FALSE(game->followHoleCenter);
  EXPECT_EQ(ball().transform().position(), game->startBallPosition);
  EXPECT_EQ(game->hole->transform().position(), game->startHolePosition);
  EXPECT_EQ(ballScale(), game->startBallScale.x);
  EXPECT_EQ(holeScale(), game->startHoleScale.x);
  EXPECT_EQ(ball().velocity(), (Vec2{0, 0}));
  seconds(1);
  EXPECT_EQ(ballScale(), game->startBallScale.x) << "no tween from the last visit";
  EXPECT_EQ(ball().transform().position(), game->startBallPosition) << "flat: the ball rests";
}

}  // namespace
}  // namespace vb::test
