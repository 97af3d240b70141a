// The table's rules: the countdown, the balls dropped in, the bumpers and the
// monster's moods.
#include <cmath>
#include <set>

#include "engine/render/trail_renderer.h"
#include "tests/game/pinball/fixture.h"

namespace vb::test {
namespace {

TEST_F(PinballTest, TheCountdownClimbsThreeTwoOneThenTheFirstBallDrops) {
  auto* text = generator->textCount.get();
  AudioSource& count = *generator->audioGame;
  const char* numbers[] = {"3", "2", "1"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(numbers[i]);
    EXPECT_TRUE(text->object().activeSelf());
    EXPECT_EQ(text->text, numbers[i]);
    // The pitch steps up with each number: 1.1 at "3", 1.2 at "2" and 1.3 at "1".
    EXPECT_NEAR(count.pitch, 1 + 0.1f * static_cast<float>(i + 1), 1e-5);
    EXPECT_EQ(count.clip->name(), "count");
    EXPECT_FALSE(ball().activeSelf());
    EXPECT_FALSE(generator->Active);
    // SetUp has already run one frame, so each full second ends just after the change to the next
    // number and not right on it.
    seconds(1);
  }
  EXPECT_TRUE(generator->Active);
  EXPECT_TRUE(ball().activeSelf());
  EXPECT_FLOAT_EQ(count.pitch, 1);
  EXPECT_EQ(count.clip->name(), "start");
  EXPECT_FALSE(text->object().activeSelf());
  EXPECT_TRUE(text->text.empty());
}

TEST_F(PinballTest, ACountdownCutShortStartsAgainFromTheBottomNextTime) {
  seconds(1.5f);  // at "2", pitch 1.2
  game->Exit();
  EXPECT_FLOAT_EQ(generator->audioGame->pitch, 1);
  game->Init();
  frames(1);
  EXPECT_EQ(generator->textCount->text, "3");
  // A climb that carried on from the 1.2 reached before leaving would read 1.3 here.
  EXPECT_NEAR(generator->audioGame->pitch, 1.1f, 1e-5) << "climbing from 1 again";
  EXPECT_FALSE(generator->Active);
  EXPECT_FALSE(ball().activeSelf());
}

TEST_F(PinballTest, EveryNewBallDropsInAtRestAtHeightElevenAndAWholeXFromMinusFiveToFive) {
  seconds(3.1f);
  // There are eleven possible whole positions. Forty draws into a set, where repeats collapse,
  // must leave at least seven different ones.
  std::set<int> xs;
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(ball().activeSelf());
    ballBody().setVelocity({7, -12});  // racing when the monster catches it
    // The next ball is requested while the old one is still active, then the ball is hidden by
    // hand in place of the monster swallowing it. It must be back after animationTime.
    generator->StarBall();
    ball().setActive(false);
    seconds(generator->animationTime);
    ASSERT_TRUE(ball().activeSelf()) << "ball " << i;
    Vec3 p = ball().transform().position();
    EXPECT_FLOAT_EQ(p.y, 11 - 0.0f) << "ball " << i;
    EXPECT_FLOAT_EQ(p.x, std::round(p.x));
    EXPECT_GE(p.x, -5);
    EXPECT_LE(p.x, 5);
    xs.insert(static_cast<int>(p.x));
    // The speed set above is about 13.9, the root of 49 + 144, so a velocity carried over would be
    // far beyond this bound.
    EXPECT_LT(ballBody().velocity().length(), 0.5f) << "at rest, not with the last ball's speed";
    frames(1);
  }
  EXPECT_GT(xs.size(), 6u) << "spread over the positions";
}

TEST_F(PinballTest, TheBallSlowsDownAboveItsSpeedLimit) {
  seconds(3.1f);
  auto* control = ball().getComponent<BallPinBallControll>();
  // Without gravity, a change in speed cannot be blamed on falling.
  ballBody().gravityScale = 0;
  ballBody().setVelocity({0, 40});  // squared 1600, over the limit
  // maxVelocity is compared with the squared speed. This guards the premise of the test: if the
  // limit were raised to 1600 or more, the first half would prove nothing.
  ASSERT_GT(1600, control->maxVelocity);
  frames(1);
  // One frame must take off more than half a percent, bringing 40 below 39.8.
  EXPECT_LT(ballBody().velocity().y, 40 * 0.995f);
  ballBody().setVelocity({0, 10});  // squared 100, under it
  frames(1);
  EXPECT_NEAR(ballBody().velocity().y, 10, 1e-3);
}

TEST_F(PinballTest, ABumperRingsAtARandomPitchAndReactsAtMostEveryFourteenHundredths) {
  BallChangeScale* bumper = at("Bumper").getComponent<BallChangeScale>();  // the first, in the middle
  ASSERT_TRUE(bumper);
  seconds(3.1f);
  Transform& t = bumper->transform();
  const Vec3 rest = t.localScale();
  Vec2 above = t.position().xy() + Vec2{0, 1.3f};
  for (int hit = 0; hit < 3; ++hit) {
    SCOPED_TRACE(::testing::Message() << "hit " << hit);
    // Gravity and velocity are set anew for each hit, so every round starts with the same drop
    // whatever the last bounce did.
    ballBody().gravityScale = 1.2f;
    ballBody().setPosition(above);
    ballBody().setVelocity({0, -6});
    int frame = 0;
    while (!bumper->isScaling && frame++ < 30) frames(1);
    ASSERT_TRUE(bumper->isScaling) << "hit";
    EXPECT_GE(bumper->pitch, 0.9f);
    EXPECT_LE(bumper->pitch, 1.1f);
    EXPECT_FLOAT_EQ(bumper->audioHit->pitch, bumper->pitch);
    EXPECT_TRUE(bumper->audioHit->isPlaying());
    // An accepted hit picks a new random pitch, so an unchanged value shows that the second touch
    // was ignored.
    const float pitch = bumper->pitch;
    // A second touch within 0.14 s changes nothing.
    ballBody().setPosition(above);
    // At 20 units a second the 1.3 units down to the bumper's centre take 0.065 s, so contact
    // comes within the four frames below and inside the 0.14 s window.
    ballBody().setVelocity({0, -20});
    frames(4);
    EXPECT_FLOAT_EQ(bumper->pitch, pitch);
    frames(2);
    EXPECT_GT(t.localScale().x, rest.x) << "pulsing";
    seconds(0.14f);
    EXPECT_FALSE(bumper->isScaling);
    EXPECT_NEAR(t.localScale().x, rest.x, 1e-3) << "back to rest";
  }
}

TEST_F(PinballTest, TheMonsterEatsCheersAndPullsAFaceAtABallThatGetsAway) {
  // TimeAnimation is the length of one mood: eating lasts one phase and happy the next. The extra
  // 0.05 s puts each check just past a change.
  const float phase = monster->TimeAnimation;
  EXPECT_EQ(monsterAnimation(), "neutral");
  monster->EatingAnimation();
  EXPECT_EQ(monsterAnimation(), "eating");
  EXPECT_TRUE(monster->eating);
  seconds(phase + 0.05f);
  EXPECT_EQ(monsterAnimation(), "happy");
  seconds(phase);
  EXPECT_EQ(monsterAnimation(), "neutral");
  EXPECT_FALSE(monster->eating);

  // A ball leaves its trigger uneaten: a face for 3 s.
  seconds(3.1f);
  ballBody().gravityScale = 0;
  // This spot is inside the monster's trigger but clear of its mouth. With no gravity or speed the
  // ball stays there, and two frames let the physics notice it arrive before it is moved out.
  ballBody().setPosition(at("Monster").transform().position().xy() + Vec2{0, 1.7f});
  ballBody().stop();
  frames(2);
  ballBody().setPosition({0, 4});
  frames(2);
  EXPECT_EQ(monsterAnimation(), "huck");
  EXPECT_TRUE(monster->Hunck);
  // The face is checked just before and just after its 3 s run out, at about 2.9 s and 3.1 s.
  seconds(2.9f);
  EXPECT_EQ(monsterAnimation(), "huck");
  seconds(0.2f);
  EXPECT_EQ(monsterAnimation(), "neutral");
  EXPECT_FALSE(monster->Hunck);
}

TEST_F(PinballTest, ABallReachingTheMouthDuringAFaceIsStillEaten) {
  seconds(3.1f);
  monster->HuckAnim();
  ASSERT_EQ(monsterAnimation(), "huck");
  ballBody().gravityScale = 0;
  ballBody().stop();
  ballBody().setPosition(at("Monster/Mouth").transform().position().xy());
  frames(2);
  EXPECT_FALSE(ball().activeSelf()) << "swallowed";
  EXPECT_EQ(monsterAnimation(), "eating");
  // The trail must be emptied as well as stopped, or its old points would still be there when the
  // same ball drops in again.
  EXPECT_EQ(ball().getComponent<TrailRenderer>()->positionCount(), 0);
  EXPECT_FALSE(ball().getComponent<TrailRenderer>()->emitting);
  seconds(3.2f);  // the face's 3 s end while it eats: no change back to neutral
  EXPECT_EQ(monsterAnimation(), "neutral") << "cheered and calm again";
  EXPECT_FALSE(monster->Hunck);
  seconds(generator->animationTime);
  EXPECT_TRUE(ball().activeSelf()) << "a new ball";
}

TEST_F(PinballTest, LeavingAndComingBackStartsTheTableOver) {
  seconds(3.1f);
  // Pixel x 300 is left of the middle at 640, so this finger holds the left flipper. It stays down
  // through Exit and lifts while the table is closed, so PushLeft has to be cleared without the
  // table being open for the lift.
  input->injectDown(1, {300, 200});
  frames(10);
  monster->EatingAnimation();
  game->Exit();
  seconds(3);
  input->injectUp(1, {300, 200});
  game->Init();
  frames(1);
  EXPECT_EQ(monsterAnimation(), "neutral");
  EXPECT_FALSE(monster->eating);
  EXPECT_FALSE(ball().activeSelf());
  EXPECT_EQ(generator->textCount->text, "3");
  EXPECT_FALSE(touches->PushLeft);
  // The angle may read just under 360 for a flipper slightly below zero. The remainder turns 359.8
  // into -0.2, so both sides of zero count as rest.
  EXPECT_NEAR(std::remainder(at("LeftMount/LeftFlipper").transform().localEulerAngles().z, 360.0f), 0, 0.5f)
      << "the flipper at rest";
  seconds(3);
  EXPECT_TRUE(ball().activeSelf());
}

}  // namespace
}  // namespace vb::test
