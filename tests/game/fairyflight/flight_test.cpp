// The fairy flight, frame by frame: the pull and the launch force, the flight
// with its zoom, wind and steering, the guided landing, the stars, the hint,
// the exit fade, leaving and coming back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "tests/game/fairyflight/fixture.h"

namespace vb::test {
namespace {

// The grip moves by the finger's displacement, not to the finger's position, and only along x.
TEST_F(FairyTest, ThePullStartsOnlyAtRestAndTheGripStaysBetweenItsRestAndOneUnitPastTheFinger) {
  const Vec2 rest = grip();
  struct Case {
    float takeAt;  // x offset of the finger on the grip from its middle
    float moveBy;  // then the finger moves this far along x
    float gripX;   // where the grip ends up, from its rest
  };
  // The grip's offset is `moveBy` kept between 0 and `takeAt` + 1. Taken at 0.5 and moved 3, the
  // limit is 1.5; taken at -0.5 it is 0.5; a move of -2 stays at 0. In the last case the limit is
  // 0.4, so the move of 0.3 passes whole.
  for (Case c : {Case{0, 0.5f, 0.5f}, Case{0, 3, 1}, Case{0.5f, 3, 1.5f}, Case{-0.5f, 3, 0.5f}, Case{0, -2, 0},
                 Case{-0.6f, 0.3f, 0.3f}}) {
    down(rest + Vec2{c.takeAt, 0});
    ASSERT_TRUE(game->isPulling);
    // The finger also rises by 0.3 here, which must leave the grip's height alone.
    move(rest + Vec2{c.takeAt + c.moveBy, 0.3f});
    EXPECT_NEAR(grip().x, rest.x + c.gripX, 1e-4) << "taken at " << c.takeAt << ", moved " << c.moveBy;
    EXPECT_FLOAT_EQ(grip().y, rest.y);
    // Without the restart she would be in flight and the next case could not begin a pull.
    up(grip());  // a launch: Restart puts her back at rest
    game->Restart();
    frames(1);
  }

  flick();
  frames(10);
  ASSERT_FALSE(atRest());
  tap(grip());
  EXPECT_FALSE(game->isPulling) << "a touch on the grip during a flight does nothing to the cord";
}

// The force is 30 * distance / seconds, kept within 300 to 1050.
TEST_F(FairyTest, TheLaunchForceIsThePullSpeedTimesThirtyBetween300And1050) {
  struct Case {
    float distance, seconds, force;
  };
  // Worked through: 0.1 in 2 s gives 1.5, raised to 300; 3 in 0.2 s gives 450; 6 in 0.5 s gives
  // 360; 5 in 0.1 s gives 1500, cut to 1050. With zero seconds there is no speed to compute, so no
  // distance gives the smallest force and a real distance the largest.
  for (Case c : {Case{0.1f, 2, 300}, Case{2, 0.2f, 300}, Case{3, 0.2f, 450}, Case{6, 0.5f, 360}, Case{5, 0.1f, 1050},
                 Case{0, 0, 300}, Case{3, 0, 1050}}) {
    EXPECT_FLOAT_EQ(game->launchForce(c.distance, c.seconds), c.force) << c.distance << " in " << c.seconds << " s";
  }
}

TEST_F(FairyTest, AReleaseInTheFrameThePullBeganLaunchesWithAFiniteForce) {
  for (float distance : {0.0f, 3.0f}) {
    game->Restart();
    frames(1);
    // The handler is called directly because down() would run a frame, and the pull would then
    // have a duration.
    game->touchBegan(0, grip());
    ASSERT_TRUE(game->isPulling);
    game->touchEnded(0, grip() + Vec2{0, distance});  // no frame between: no measured duration
    frames(2);
    const Vec2 v = velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << distance;
    // A force acts for one 0.02 s step, so 300 gives a speed of 6 and 1050 gives 21. The margin of
    // 1 covers what gravity takes off during the two frames.
    EXPECT_GT(v.y, 300 * 0.02f - 1) << distance;
    EXPECT_LT(v.y, 1050 * 0.02f + 1) << distance;
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  }
}

TEST_F(FairyTest, AFastPullLaunchesHighAndASlowOneOnlyHops) {
  flick();
  // Waits for the upward speed to appear instead of counting frames, then reads it before gravity
  // has taken much off.
  ASSERT_TRUE(until([&] { return velocity().y > 0; }, 0.1f));
  EXPECT_NEAR(velocity().y, 1050 * 0.02f, 0.3f) << "the largest force, as a force over one physics step";

  game->Restart();
  frames(1);
  // Half a unit in two seconds works out at a force of 7.5, far under the minimum, so 300 applies.
  slowPull();
  ASSERT_TRUE(until([&] { return velocity().y > 0; }, 0.1f));
  EXPECT_NEAR(velocity().y, 300 * 0.02f, 0.3f) << "the smallest force";
}

TEST_F(FairyTest, AFlightZoomsOutFollowsHerAndLandsHerBackOnTheLauncherWithTheCameraZoomedIn) {
  const Vec2 start = fairyAt();
  flick();
  frames(2);
  EXPECT_EQ(animation(), "flying");
  EXPECT_TRUE(game->rise->isPlaying());
  EXPECT_TRUE(game->boing->isPlaying());
  seconds(0.5f);
  EXPECT_EQ(game->Audio->clip, game->wohoo) << "the cheer 0.5 s after the launch";
  seconds(1.6f);
  EXPECT_NEAR(camera->orthographicSize, 14, 1e-3) << "zoomed out over 2 s";
  EXPECT_NEAR(camera->transform().position().y, fairyAt().y, 1e-3) << "the camera follows her height";

  // At 20 units per second squared, half a second carries her about 2.5 units, so she does not
  // reach a finger 4 units away and keeps being pushed right.
  game->touchBegan(0, fairyAt() + Vec2{4, 0});  // steer her off to the right for a while
  seconds(0.5f);
  game->touchEnded(0, fairyAt() + Vec2{4, 0});
  EXPECT_GT(fairyAt().x, start.x + 1);

  ASSERT_TRUE(until([&] { return animation() == "descending"; }, 3)) << "she turns to fall at the top";
  EXPECT_TRUE(game->air->isPlaying()) << "the falling wind";
  EXPECT_FALSE(game->rise->isPlaying());
  EXPECT_LT(game->air->volume, 0.5f) << "fading in";

  ASSERT_TRUE(until([&] { return game->doNormalize; }, 4)) << "below the guiding height";
  // The x where the guiding began, kept to compare against once she has been moved back.
  const float aside = game->startLerpPosition.x;
  EXPECT_GT(aside, start.x + 1);
  EXPECT_EQ(animation(), "idle");
  EXPECT_FLOAT_EQ(velocity().x, 0);
  frames(2);
  EXPECT_LT(std::fabs(fairyAt().x - start.x), std::fabs(aside - start.x)) << "guided back towards the launcher";
  EXPECT_LT(camera->orthographicSize, 14) << "zooming back in";

  ASSERT_TRUE(until([&] { return atRest(); }, 2)) << "she lands";
  // Compared exactly: landing has to put her on the very start position, or small errors would add
  // up over repeated flights.
  EXPECT_EQ(fairyAt(), start);
  EXPECT_EQ(velocity(), (Vec2{0, 0}));
  EXPECT_FALSE(game->air->isPlaying());
  frames(1);
  EXPECT_EQ(game->Audio->clip, game->land);
  EXPECT_NEAR(camera->orthographicSize, GameControllerFairyTail::STARTORTHOSIZE, 0.1f);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(FairyTest, AWeakLaunchThatRisesLessThanAUnitNeverPlaysTheWind) {
  // Called directly, the launch takes a force under the 300 that launchForce() would give. The
  // speed is 200 * 0.02 = 4, and with gravity of 10 the rise is 16 / 20 = 0.8.
  game->doFairyMagic(200);  // 4 units per second up: the top is 0.8 above the start
  bool wind = false;
  // The predicate also records the wind on each frame, so a short burst of it in mid-flight is not
  // missed.
  ASSERT_TRUE(until(
      [&] {
        wind = wind || game->air->isPlaying();
        return atRest();
      },
      3));
  EXPECT_FALSE(wind);
  EXPECT_FALSE(game->isfalling);
}

TEST_F(FairyTest, AFingerHeldToOneSideSteersHerAtTwentyUnitsPerSecondSquaredUpToTwenty) {
  flick();
  frames(6);
  ASSERT_FALSE(atRest());
  // Tilt and finger: the accelerometer adds its own push, the finger its own.
  struct Case {
    float fingerDx;  // from her x; 0: no finger
    float tiltX;     // g
    float seconds;
    float vx;  // expected horizontal speed
  };
  // Speed is 20 * seconds: 10 after 0.5 s, and the 30 that 1.5 s would give is capped at 20. A
  // finger only 0.2 to the side does not steer, and a tilt of 1 g pushes as hard as a finger.
  for (Case c : {Case{3, 0, 0.5f, 10}, Case{-3, 0, 0.5f, -10}, Case{0.2f, 0, 0.3f, 0}, Case{3, 0, 1.5f, 20},
                 Case{0, 1, 0.5f, 10}}) {
    // Clears the sideways speed left by the previous case but keeps the vertical one, so the same
    // flight goes on.
    game->fairyRigidbody->setVelocity({0, velocity().y});
    // The longest case covers about 20 units, 10 while speeding up and 10 at full speed, which
    // takes her from -8 to about 12.
    game->fairyRigidbody->transform().setPosition(Vec3{-8, fairyAt().y, 0});  // room to speed up
    tilt({c.tiltX, 0, -1});
    if (c.fingerDx != 0) game->touchBegan(0, fairyAt() + Vec2{c.fingerDx, 0});
    for (int i = 0; i < static_cast<int>(c.seconds / kFrame); ++i) {
      // The finger is a world point and she moves towards it, so it has to be moved along with her
      // or she would catch up with it.
      if (c.fingerDx != 0) game->touchMoved(0, fairyAt() + Vec2{c.fingerDx, 0});  // the finger keeps its side
      frames(1);
    }
    EXPECT_NEAR(velocity().x, c.vx, 0.7f) << "finger " << c.fingerDx << ", tilt " << c.tiltX;
    game->touchEnded(0, fairyAt());
  }
}

TEST_F(FairyTest, CrossingTheRightBoundPutsHerOnItAndTheLeftOneATenthInside) {
  flick();
  frames(6);
  const float bound = game->maxX;
  EXPECT_GE(bound, camera->screenToWorld({1280, 720}).x * 0.5f) << "the bounds follow the view out";
  game->fairyRigidbody->transform().setPosition(Vec3{bound + 0.5f, fairyAt().y, 0});
  game->fairyRigidbody->setVelocity({5, velocity().y});
  frames(1);
  EXPECT_GE(game->maxX, bound) << "the bounds only grow";
  // Compared with the current `maxX`, not the saved `bound`, since the view may have widened
  // during the frame.
  EXPECT_FLOAT_EQ(fairyAt().x, game->maxX);
  EXPECT_FLOAT_EQ(velocity().x, 0);
  game->fairyRigidbody->transform().setPosition(Vec3{game->minX - 0.5f, fairyAt().y, 0});
  frames(1);
  EXPECT_FLOAT_EQ(fairyAt().x, game->minX + 0.1f);
  EXPECT_FLOAT_EQ(velocity().x, 0);
}

TEST_F(FairyTest, AStarReactsOnceUntilResetAndEachLaunchResetsTheTrailThatWasOnShow) {
  flick();
  const int shown = game->lastIndex;
  // Waits for the second star so that the first has certainly been passed as well.
  ASSERT_TRUE(until([&] { return stars(shown)[1]->isTriggered; }, 2)) << "she flies through the trail's column";
  StarPoint& star = *stars(shown)[0];
  ASSERT_TRUE(star.isTriggered);
  seconds(1.6f);
  EXPECT_NEAR(star.transform().position().y, star.startPosition.y + 1.5f, 1e-3) << "floated up";
  EXPECT_NEAR(star.sprite->color.a, 0, 1e-3) << "and faded";
  // A second contact made by hand, with the fairy's own collider; `isTriggered` has to make the
  // star ignore it.
  star.onTriggerEnter(*game->fairy->object().getComponent<Collider>());
  EXPECT_NEAR(star.transform().position().y, star.startPosition.y + 1.5f, 1e-3) << "only once";

  ASSERT_TRUE(until([&] { return atRest(); }, 6));
  // `star` still refers to the earlier trail, whichever one this launch picks, so the checks below
  // see the reset itself.
  flick();  // the next launch resets the trail that was on show, shown again or not
  EXPECT_FALSE(star.isTriggered);
  EXPECT_EQ(star.transform().position(), star.startPosition);
  EXPECT_NEAR(star.sprite->color.a, 1, 1e-4);
  int onShow = 0;
  for (const auto& trail : game->starsRastro) onShow += trail->activeSelf() ? 1 : 0;
  EXPECT_EQ(onShow, 1);
  EXPECT_TRUE(game->starsRastro[static_cast<std::size_t>(game->lastIndex)]->activeSelf());
}

TEST_F(FairyTest, TheHandShowsThePullAfterFiveSecondsAtRestAndGoesWhenSheFlies) {
  Object& hand = *game->handTutorial;
  seconds(4.9f);
  EXPECT_FALSE(hand.activeSelf());
  // Now about 5.1 s at rest, so the hand has only just set off: 4.5 units in 1.5 s is 3 per
  // second, or roughly 0.3 so far.
  seconds(0.2f);
  EXPECT_TRUE(hand.activeSelf());
  EXPECT_GE(hand.transform().position().y, game->startHandPosition.y);
  EXPECT_LT(hand.transform().position().y, game->startHandPosition.y + 1.5f) << "from the grip";
  seconds(1.0f);
  EXPECT_GT(hand.transform().position().y, game->startHandPosition.y + 2) << "it moves up 4.5 over 1.5 s";
  flick();
  frames(1);
  EXPECT_FALSE(hand.activeSelf());
}

TEST_F(FairyTest, TheExitFadeCoversTheScreenThenGoesBackToTheMenu) {
  Animator& overlay = *game->fade;
  game->exitFade();
  EXPECT_TRUE(overlay.object().activeSelf());
  EXPECT_EQ(overlay.currentState(), "fade");
  seconds(0.55f);
  EXPECT_FALSE(overlay.object().activeSelf());
  // The logged message is the evidence that the fade's end asked for the menu.
  EXPECT_TRUE(log.has("no hub to go back to the menu")) << "this world has no hub";
}

TEST_F(FairyTest, LeavingPutsTheCameraAndTheFrameBackAndComingBackStartsAtRestWithCleanStars) {
  EXPECT_FALSE(screen->phoneCase->activeSelf()) << "the phone frame is hidden while she flies";
  flick();
  const int shown = game->lastIndex;
  ASSERT_TRUE(until([&] { return stars(shown)[1]->isTriggered; }, 2));
  // Leaves in mid-flight, with the zoom and the following camera both at work, so Exit has
  // something to undo.
  seconds(1);
  leave();
  EXPECT_TRUE(screen->phoneCase->activeSelf());
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.22f);
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));
  EXPECT_FALSE(game->followCamera->enabled());
  // Frames run on after leaving to catch a zoom or follow that is still writing to the camera.
  frames(5);
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10})) << "nothing moves the camera after Exit";

  enter();
  frames(1);
  EXPECT_TRUE(atRest());
  EXPECT_EQ(animation(), "idle");
  // Checks every trail, not just the one that was on show.
  for (int t = 0; t < static_cast<int>(game->rastroContent.size()); ++t)
    for (const auto& star : stars(t)) EXPECT_FALSE(star->isTriggered) << "trail " << t;
  EXPECT_TRUE(game->followCamera->enabled());
  EXPECT_NEAR(camera->transform().position().y, game->cameraLowestY, 1e-4);
}

}  // namespace
}  // namespace vb::test
