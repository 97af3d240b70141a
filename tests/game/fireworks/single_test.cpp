// The one-rocket fireworks: the trail, the burst where the finger lifts, a touch
// that starts outside the sky, the applause, the hint with its own burst and a
// touch that interrupts it, and leaving during the hint.
#include "engine/input/touch.h"
#include "game/input/touch_handler.h"
#include "tests/game/fireworks/fixture.h"

namespace vb::test {
namespace {

// Points that went through screen pixels, to a thousandth of a unit.
void expectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_LT(Vec3::distance(a, b), 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST_F(SingleTest, TheTrailFollowsTheFingerAndABurstGoesOffWhereItLifts) {
  const int before = vibrations();
  EXPECT_FALSE(trailShown());
  down({-2, -1});
  EXPECT_TRUE(trailShown());
  EXPECT_TRUE(game->fireworkOnAir->isPlaying()) << "the fizz";
  expectNear(game->rastroFirework->transform().position(), Vec3(-2, -1, -1), "the trail starts at the finger");
  move({-1, 1});
  move({12, 9});  // beyond the sky: held on its corner
  expectNear(game->rastroFirework->transform().position(), Vec3(8.0f, 4.5f, -1), "held on the corner");
  move({1, 2});
  up({1, 2});
  EXPECT_FALSE(trailShown());
  EXPECT_FALSE(game->fireworkOnAir->isPlaying());
  EXPECT_EQ(game->audioSource->clip, game->fireworkExplosion) << "the bang";
  EXPECT_EQ(burstsPlaying(), 0) << "a tenth of a second later";
  seconds(0.1f);
  ASSERT_EQ(burstsPlaying(), 1);
  for (const auto& b : game->fireworks) {
    ParticleSystem* ring = b->child(0)->getComponent<ParticleSystem>();
    if (!ring->isPlaying()) continue;
    expectNear(b->transform().position(), Vec3(1, 2, -1), "the burst");
    for (std::size_t i = 1; i < 3; ++i) EXPECT_TRUE(b->child(i)->getComponent<ParticleSystem>()->isPlaying());
  }
  EXPECT_EQ(vibrations(), before + 1);
  EXPECT_EQ(Vibrator::global().lastMilliseconds(), 300);
  EXPECT_EQ(game->fireworksDied, 1);
}

TEST_F(SingleTest, ATouchThatStartsOutsideTheSkyDrawsNothingAndTheHintComesBack) {
  const int before = vibrations();
  down({0, -4});
  move({0, 0});  // into the sky
  move({1, 1});
  EXPECT_FALSE(trailShown());
  EXPECT_NE(game->rastroFirework->transform().position().xy(), Vec2(1, 1)) << "the trail stays where it was";
  up({1, 1});
  seconds(0.2f);
  EXPECT_EQ(burstsPlaying(), 0);
  EXPECT_EQ(vibrations(), before);
  EXPECT_EQ(game->fireworksDied, 0);
  seconds(4.85f);
  EXPECT_TRUE(handShown()) << "5 s after the touch, the hint";
}

// The bang plays on the controller's own source too, so only the crowd tells the applause.
TEST_F(SingleTest, EveryFifthBurstTheCrowdApplaudsAndTheCountStartsAgain) { tenRockets(*game, nullptr); }

TEST_F(SingleTest, TheHintDrawsTheTrailWithTheHandAndEndsInABurst) {
  const int before = vibrations();
  seconds(4.95f);
  EXPECT_FALSE(handShown());
  seconds(0.1f);
  EXPECT_TRUE(handShown());
  EXPECT_TRUE(game->followHand);
  EXPECT_TRUE(trailShown());
  EXPECT_TRUE(game->fireworkOnAir->isPlaying());
  seconds(0.6f);
  // Placed every frame, a frame behind the hand's move.
  EXPECT_LT(Vec3::distance(game->rastroFirework->transform().position(), game->fingerPosition->transform().position()),
            0.1f)
      << "the trail rides the fingertip";
  seconds(0.75f);  // the gesture ends after 1.3 s
  EXPECT_FALSE(handShown());
  EXPECT_FALSE(game->followHand);
  seconds(0.15f);
  EXPECT_EQ(burstsPlaying(), 1) << "the hint's rocket bursts";
  EXPECT_EQ(vibrations(), before + 1);
  EXPECT_EQ(game->fireworksDied, 0) << "the hint's burst is not counted";
}

// exploteTutorialOnTouch decides whether a touch during the hint bursts its rocket;
// a touch while no hint shows bursts nothing either way.
TEST_F(SingleTest, ATouchDuringTheHintCancelsItAndBurstsItsRocketOnlyWhenAsked) {
  struct Case {
    const char* what;
    bool explodeOnTouch, duringHint;
    int bursts;
  };
  const Case cases[] = {
      {"during the hint, burst asked", true, true, 1},
      {"during the hint, no burst asked", false, true, 0},
      {"no hint showing, burst asked", true, false, 0},
      {"no hint showing, no burst asked", false, false, 0},
  };
  TouchHandler* handler = game->touchHandler();
  for (const Case& c : cases) {
    game->Exit();
    game->exploteTutorialOnTouch = c.explodeOnTouch;
    enter();
    seconds(c.duringHint ? 5.4f : 1.0f);
    ASSERT_EQ(handShown(), c.duringHint) << c.what;
    const int before = vibrations();
    handler->dispatch(0, {0, -4}, TouchPhase::Began);  // outside the sky: only the hint is touched
    EXPECT_FALSE(handShown()) << c.what;
    EXPECT_FALSE(game->followHand) << c.what;
    EXPECT_FALSE(game->fireworkOnAir->isPlaying()) << c.what;
    handler->dispatch(0, {0, -4}, TouchPhase::Ended);
    seconds(0.15f);
    EXPECT_EQ(vibrations() - before, c.bursts) << c.what;
    EXPECT_EQ(burstsPlaying(), c.bursts) << c.what;
    if (c.duringHint && c.bursts == 0) {
      EXPECT_FALSE(game->rastroFirework->isEmitting()) << c.what << ": the hint's trail runs out";
    }
    seconds(2);  // the bursts end
  }
}

TEST_F(SingleTest, LeavingDuringTheHintOrARocketComesBackClean) {
  seconds(5.3f);
  ASSERT_TRUE(handShown());
  leave();
  frames(1);
  EXPECT_FALSE(game->object().activeSelf());
  enter();
  frames(1);
  EXPECT_FALSE(handShown()) << "no hand left over from the last visit";
  EXPECT_FALSE(game->followHand);
  EXPECT_FALSE(trailShown());
  EXPECT_EQ(game->fireworksDied, 0);
  seconds(5.1f);
  EXPECT_TRUE(handShown()) << "the hint comes 5 s into the new visit";

  down({1, 1});  // a rocket on its way when the child leaves
  leave();
  frames(1);
  up({1, 1});
  enter();
  frames(1);
  TouchHandler* handler = game->touchHandler();
  const int before = vibrations();
  handler->dispatch(0, {0, -4}, TouchPhase::Began);  // outside the sky
  handler->dispatch(0, {0, -4}, TouchPhase::Ended);
  seconds(0.2f);
  EXPECT_EQ(vibrations(), before) << "the last visit's rocket does not burst on this lift";
  EXPECT_EQ(burstsPlaying(), 0);
}

}  // namespace
}  // namespace vb::test
