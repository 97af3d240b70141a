// The fidget spinner frame by frame: swipes and their release speed, the
// slow-down, grabbing the blades, the hum, the particles, the centre drag in its
// frame, the hint at rest and a clean start after leaving.
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "tests/game/fidgetspinner/fixture.h"

namespace vb::test {
namespace {

// Drives the spinner through a simulated finger and a fixed number of frames, then reads back its
// angle, hum, particles, position and hint. The field `direction` carries two meanings that the
// tests keep apart: under a swiping finger it is just the sense, 1 or -1, and after the lift it is
// a signed speed in degrees per second. That speed then falls by 50 each second until it is
// exactly 0, which is also when the five-second wait for the hint begins.
constexpr float kFrameSeconds = 1 / 60.0f;

TEST_F(SpinnerTest, ReleaseSpeedIsTheSwipesAverageTimesAHundredCappedAndSignedByItsSense) {
  struct Case {
    float step;  // world units a frame
    bool up;     // up the right-hand side: counter-clockwise
    float expected;
  } cases[] = {
      {0.05f, true, 0.05f / kFrameSeconds * 100},    // 300 degrees per second
      {0.05f, false, -0.05f / kFrameSeconds * 100},  // the other way
      {0.5f, true, 2000},                            // 3000 asked, capped
      {0.5f, false, -2000},
  };
  for (const Case& c : cases) {
    game->Init();
    frames(1);
    swipe(c.step, 5, c.up);
    // The slow-down works toward zero, so its sign follows the spin: 300 is read as about 299.17
    // and -300 as about -299.17, since one frame takes 50 / 60 = 0.83.
    EXPECT_NEAR(game->direction, c.expected - (c.expected > 0 ? 1 : -1) * 50 * kFrameSeconds, 1)
        << "step " << c.step << (c.up ? " up" : " down") << " (one frame of slow-down already)";
    EXPECT_EQ(game->numOfSpeeds, 0) << "the samples are cleared";
  }
}

TEST_F(SpinnerTest, TheBladesTurnWithTheFingerWhileSwiping) {
  const float before = angle();
  // Two units right of the centre is on a blade, where a move up turns it counter-clockwise and
  // counts as positive.
  Vec2 at = centre() + Vec2{2.0f, 0};
  press(at);
  slide(at + Vec2{0, 0.1f});  // 6 units a second: 6 degrees this report
  EXPECT_NEAR(angle() - before, 6, 0.01f);
  EXPECT_EQ(game->direction, 1) << "while swiping, direction is the sense";
  slide(at);  // back down: clockwise
  EXPECT_NEAR(angle() - before, 0, 0.01f);
  EXPECT_EQ(game->direction, -1);
}

TEST_F(SpinnerTest, AFreeSpinSlowsByFiftyDegreesPerSecondEverySecondAndStops) {
  // The speed is set by hand, so the flag for its sense has to be set to match; the negative case
  // below does the same.
  game->direction = 100;
  game->directionPositive = true;
  const float start = angle();
  seconds(1);
  EXPECT_NEAR(game->direction, 50, 0.5f);
  seconds(0.9f);
  EXPECT_GT(game->direction, 0) << "still turning just before 2 s";
  seconds(0.2f);
  EXPECT_EQ(game->direction, 0) << "at rest after 2 s";
  // Falling evenly from 100 to 0 over 2 s covers 100 * 2 / 2 = 100 degrees. Adding 360 before the
  // remainder keeps the result positive when the angle wraps: from 300 to 40 gives -260 + 360 =
  // 100.
  EXPECT_NEAR(std::fmod(angle() - start + 360, 360), 100, 2) << "the area under the slow-down: 100 degrees";
  const float rest = angle();
  seconds(1);
  EXPECT_EQ(angle(), rest) << "it stays at rest";

  game->direction = -300;  // the same the other way
  game->directionPositive = false;
  seconds(2);
  EXPECT_NEAR(game->direction, -200, 0.5f);
}

TEST_F(SpinnerTest, GrabbingTheBladesStopsTheSpinAtOnceAndTheHumFallsSilent) {
  // 0.3 units a frame is 18 a second, so the release speed is 1800, under the cap of 2000.
  swipe(0.3f, 4);
  ASSERT_GT(game->direction, 1000);
  seconds(0.3f);
  EXPECT_GT(hum().volume, 0.5f) << "a fast spin hums loudly";
  EXPECT_GT(hum().pitch, 1.0f) << "and high";
  press(centre() + Vec2{-2, 0});
  EXPECT_EQ(game->direction, 0);
  const float held = angle();
  frames(3);
  EXPECT_EQ(angle(), held) << "a held spinner does not turn";
  EXPECT_EQ(hum().volume, 0) << "silent in every frame it did not turn";
  EXPECT_EQ(hum().pitch, 1);
}

// Without a move there are no speed samples, and an average over none would be 0 / 0. The NaN
// checks guard against that reaching the speed and, frames later, the angle.
TEST_F(SpinnerTest, ATouchOnTheBladesWithoutAnyMoveLeavesItAtRest) {
  game->direction = 600;
  press(centre() + Vec2{2, 0});
  lift(centre() + Vec2{2, 0});
  EXPECT_EQ(game->direction, 0);
  EXPECT_FALSE(std::isnan(game->direction));
  frames(5);
  EXPECT_FALSE(std::isnan(angle()));
  EXPECT_EQ(game->direction, 0);
}

TEST_F(SpinnerTest, HumFollowsTheSpeedAndTheParticlesSwitchAtHalfTheTopSpeed) {
  struct Case {
    float speed, volume, pitch;
    bool fast;
  } cases[] = {{400, 0.2f, 1, false}, {999, 0.4995f, 1, false}, {1500, 0.75f, 1.5f, true}, {2000, 1, 2, true}};
  // Volume is the speed over 2000, so 999 gives 0.4995. Pitch is the speed over 1000 but not below
  // 1: 400 stays at 1 and 1500 gives 1.5.
  for (const Case& c : cases) {
    game->fidgetAudioSourceRitmo(game->maxVelocity, c.speed);
    EXPECT_NEAR(hum().volume, c.volume, 1e-3) << c.speed;
    EXPECT_NEAR(hum().pitch, c.pitch, 1e-3) << c.speed;
    // The negated speed shows that the particles go by its size, not its sense.
    game->setParticles(-c.speed);
    EXPECT_EQ(game->particlesFast->activeSelf(), c.fast) << c.speed;
    EXPECT_EQ(game->particlesSlow->activeSelf(), !c.fast) << c.speed;
  }
}

TEST_F(SpinnerTest, DraggedByItsCentreTheSpinnerStaysTheApothemInsideItsFrame) {
  ASSERT_FLOAT_EQ(game->apothem, 1.45f);
  // A is the top left corner of the frame and B the bottom right, so the limits add the apothem to
  // a.x and b.y and subtract it from b.x and a.y.
  const Vec2 a = game->vertexA->transform().position().xy(), b = game->vertexB->transform().position().xy();
  struct Case {
    Vec2 to, expected;
  } cases[] = {
      {{20, 0}, {b.x - 1.45f, 0}},
      {{-20, 0}, {a.x + 1.45f, 0}},
      {{0, 20}, {0, a.y - 1.45f}},
      {{0, -20}, {0, b.y + 1.45f}},
      {{20, -20}, {b.x - 1.45f, b.y + 1.45f}},
      {{1, 1}, {1, 1}},
  };
  for (const Case& c : cases) {
    game->Init();
    press(centre());
    EXPECT_TRUE(game->collideCenter);
    slide(c.to);
    EXPECT_NEAR(centre().x, c.expected.x, 1e-4) << c.to.x << ", " << c.to.y;
    EXPECT_NEAR(centre().y, c.expected.y, 1e-4) << c.to.x << ", " << c.to.y;
    lift(c.to);
  }
  EXPECT_EQ(game->direction, 0) << "carrying does not spin it";
}

TEST_F(SpinnerTest, TheHintComesFiveSecondsAfterRestStartedOnce) {
  Transform& hand = game->handTutorial->transform();
  seconds(4.9f);
  EXPECT_FALSE(hintShown());
  seconds(0.2f);
  ASSERT_TRUE(hintShown()) << "5 s at rest";
  // Starting the hint again on every frame past the five seconds would pile up more tweens on the
  // hand.
  EXPECT_EQ(Tween::countTweensOf(hand), 2) << "the endless slide and one scale: the hint was started once";
  seconds(0.5f);
  EXPECT_NEAR(hand.localScale().x, 0.5f, 1e-3);
  EXPECT_NEAR(game->spriteHand->color.a, 1, 1e-3);

  swipe(0.1f, 3);  // a swipe sends it away
  seconds(0.6f);
  EXPECT_FALSE(hintShown());
  EXPECT_GT(game->direction, 0);
  // The swipe released at about 600, which takes 12 s to run down, so after 8.6 s it still turns
  // at about 170.
  seconds(8);  // still slowing down: no hint while it spins
  EXPECT_FALSE(hintShown());
  while (game->direction != 0) frames(1);
  seconds(4.8f);
  EXPECT_FALSE(hintShown());
  seconds(0.3f);
  EXPECT_TRUE(hintShown()) << "5 s after it came to rest";
}

TEST_F(SpinnerTest, LeavingWhileItSpinsAndComingBackStartsClean) {
  press(centre());
  slide({3, 2});
  lift({3, 2});
  swipe(0.2f, 4);
  // 1200 at release less 5.2 * 50 leaves about 940, so the spinner is well in motion, and off its
  // start position, when it is left.
  seconds(5.2f);
  leave();
  EXPECT_FALSE(game->object().activeSelf());
  enter();
  frames(1);
  EXPECT_EQ(game->direction, 0);
  EXPECT_NEAR(centre().x, game->startPosition.x, 1e-5);
  EXPECT_NEAR(centre().y, game->startPosition.y, 1e-5);
  EXPECT_FALSE(hintShown());
  EXPECT_FALSE(game->collideTouch);
  EXPECT_EQ(hum().volume, 0);
}

}  // namespace
}  // namespace vb::test
