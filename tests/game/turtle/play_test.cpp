// The turtle on its own scene, frame by frame: picked up and carried, put down
// or flung, dizzy, a paw tap, walking by ray casts, and coming back.
#include <cmath>

#include "engine/physics/collider.h"
#include "game/input/touch_handler.h"
#include "tests/game/turtle/fixture.h"

namespace vb::test {
namespace {

// Drives the turtle through simulated touches and stepped frames, then reads its fields, running
// routines, animation and body velocity. The fixture loads and enters the minigame anew for each
// test, so nothing carries over between them. A touch goes down, through moves, to up, and the
// time between moves matters: the travel since the last 0.3 s mark decides between a fling and a
// drop. Here a travel of 1.4 flings, while one under 1 drops the turtle dizzy on the spot.
TEST_F(TurtleTest, AGrabPullsItIntoItsShellAndItStaysInsideTheBoxWhileCarried) {
  seconds(0.3f);
  down(shell());
  EXPECT_TRUE(turtle->isTouched);
  EXPECT_FALSE(turtle->move);
  EXPECT_NEAR(turtle->transform().localScale().x, 0.8f, 1e-5);
  EXPECT_EQ(animation(), "hide");
  seconds(turtle->TurtleAnimation->animationDuration("hide") + 0.05f);
  EXPECT_EQ(animation(), "hided") << "it stays in its shell while held";
  struct Case {
    Vec2 finger, at;
  };
  // The two axes are clamped separately, x to -1.5..1.5 and y to -2.9..3.6, so the finger at (-5,
  // -7) leaves the turtle at (-1.5, -2.9). The first case lies inside the box and shows that the
  // turtle sits exactly at the finger, although it was grabbed 0.15 below its centre.
  const Case cases[] = {
      {{0.5f, 1}, {0.5f, 1}}, {{9, 0}, {1.5f, 0}},   {{-9, 0}, {-1.5f, 0}},
      {{0, 9}, {0, 3.6f}},    {{0, -9}, {0, -2.9f}}, {{-5, -7}, {-1.5f, -2.9f}},
  };
  for (const Case& c : cases) {
    move(c.finger);
    EXPECT_NEAR(position().x, c.at.x, 1e-4) << "finger at " << c.finger.x << ", " << c.finger.y;
    EXPECT_NEAR(position().y, c.at.y, 1e-4) << "finger at " << c.finger.x << ", " << c.finger.y;
  }
  EXPECT_EQ(animation(), "hided");
}

TEST_F(TurtleTest, AQuickSwipeFlingsItByTheReleasePointItSlidesBouncesAndComesOutDizzy) {
  seconds(0.3f);
  // Downwards, yet the push follows the release point (1, 2) from the scene's origin.
  carry({{1, 3.4f}});
  seconds(0.35f);  // the finger rested there past a 0.3 s mark
  move({1, 2.6f});
  move({1, 2});
  up({1, 2});
  EXPECT_FALSE(turtle->isTouched);
  EXPECT_NEAR(turtle->transform().localScale().x, 0.7f, 1e-5);
  // From the resting point (1, 3.4) to (1, 2) is 1.4. The longer way from the shell to the resting
  // point came before the mark and does not count.
  EXPECT_NEAR(turtle->distance, 1.4f, 1e-4) << "finger travel since the last 0.3 s mark";
  frames(2);  // the push acts on the next physics step
  // Speed gained is force x time / mass: 550 x 0.02 / 1 = 11 in x and 22 in y. Read it right after
  // the push, because the slide slows down and the tolerance is only 0.05.
  EXPECT_NEAR(velocity().x, 550 * 0.02f, 0.05f) << "force 550 x (1, 2) for one 0.02 s step on a 1 kg body";
  EXPECT_NEAR(velocity().y, 1100 * 0.02f, 0.05f);
  EXPECT_EQ(animation(), "hided") << "it slides in its shell";
  seconds(0.25f);
  EXPECT_TRUE(turtle->isRebound);
  EXPECT_TRUE(untilDizzy(12)) << "the slide slows down and ends";
  EXPECT_FALSE(turtle->isRebound);
  EXPECT_LT(velocity().length(), 1e-4f) << "stopped";
  EXPECT_EQ(turtle->audio->clip, turtle->audioClipDizzy);
  frames(2);
  EXPECT_EQ(animation(), "confused");
  seconds(turtle->TurtleAnimation->animationDuration("confused") + 0.1f);
  EXPECT_EQ(animation(), "idle");
  seconds(0.1f);
  // Either state passes, because the moment a usable heading is drawn is not fixed.
  EXPECT_TRUE(wandering()) << "then it walks again";
  EXPECT_GT(position().x, -2.4f);
  EXPECT_LT(position().x, 2.4f) << "still inside the pen";
}

TEST_F(TurtleTest, TheSlideBouncesOffTheFenceWithABounceSound) {
  seconds(0.3f);
  carry({{1.5f, -1}});
  seconds(0.35f);
  // A travel of 1.9 since the rest, enough for a fling. The push is 550 x (1.5, -2.9) = (825,
  // -1595), so to the right and down.
  move({1.5f, -2.9f});
  up({1.5f, -2.9f});  // pushed towards the bottom right corner
  bool bounced = false;
  // Looks after every frame, since a short sound could start and end between wider checks. Either
  // of the two bounce clips counts.
  for (int i = 0; i < 240 && !bounced; ++i) {
    frames(1);
    bounced = turtle->audio->isPlaying() &&
              (turtle->audio->clip == turtle->audioClipBounce[0] || turtle->audio->clip == turtle->audioClipBounce[1]);
  }
  EXPECT_TRUE(bounced);
}

TEST_F(TurtleTest, ALetGoWithLittleTravelIsAGentleDropEvenRightAfterAFling) {
  struct Case {
    const char* what;
    std::vector<Vec2> moves;
    float rest;  // seconds held still before letting go
  };
  // The nudge covers under half a unit. The carry covers more than 6, but its 0.35 s rest passes a
  // 0.3 s mark, so that travel is forgotten before the release.
  const Case cases[] = {
      {"a quick tap", {}, 0},
      {"a short nudge", {{0.3f, 0.5f}}, 0},
      {"a long carry, then still", {{1, 2}, {-1, 2}, {-1, -2}}, 0.35f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fling first, released far from where this grab begins.
    carry({{-1.5f, 3.4f}});
    seconds(0.35f);
    move({1.5f, 3.6f});
    // A travel start left over from here would be more than 3 units from the middle, and the
    // gentle drops below would then count as flings.
    up({1.5f, 3.6f});
    seconds(0.1f);
    game->Init();  // back in the middle, still
    seconds(0.3f);
    down(shell());
    for (Vec2 p : c.moves) move(p);
    seconds(c.rest);
    // Taken before the release, so that the x check below notices a slide.
    const Vec2 at = position();
    up(at);
    EXPECT_LT(turtle->distance, 1) << "travel measured from this grab";
    EXPECT_FALSE(turtle->isRoutineRunning("reboundTurtle"));
    EXPECT_TRUE(turtle->isRoutineRunning("dizzyTurtle")) << "dizzy at once";
    frames(2);
    EXPECT_LT(velocity().length(), 1e-4f) << "no push";
    EXPECT_NEAR(position().x, at.x, 1e-4);
    EXPECT_EQ(animation(), "confused");
  }
}

TEST_F(TurtleTest, APawTapHidesSulksAndComesOut) {
  seconds(0.3f);
  Object* paw = turtle->paws.front().get();
  ASSERT_TRUE(paw);
  // Makes sure the tap point belongs to the paw's collider; a tap that landed on the shell would
  // be a grab and test something else.
  Collider* hit = Physics2D::overlapPoint(paw->transform().position().xy());
  ASSERT_TRUE(hit);
  ASSERT_EQ(hit->object().name(), "Paw");
  tap(paw->transform().position().xy());
  EXPECT_TRUE(turtle->boingsAudio->isPlaying());
  EXPECT_FALSE(turtle->isTouched) << "a paw is not a grab";
  EXPECT_EQ(animation(), "hide");
  EXPECT_FALSE(turtle->isRoutineRunning("walkingTurtle"));
  seconds(turtle->TurtleAnimation->animationDuration("hide") + 0.05f);
  EXPECT_EQ(animation(), "hided");
  seconds(1);
  EXPECT_EQ(animation(), "angry");
  EXPECT_TRUE(turtle->audioClipAngry->isPlaying());
  seconds(1);
  EXPECT_EQ(animation(), "idle");
  EXPECT_TRUE(turtle->isRoutineRunning("walkingTurtle"));
}

TEST_F(TurtleTest, AGrabDuringASulkKeepsItInItsShellUntilItIsPutDown) {
  seconds(0.3f);
  tap(turtle->paws.front()->transform().position().xy());
  // The grab comes before the angry step, which follows about a second after hiding, so the rest
  // of the sulk falls due while the turtle is held.
  seconds(0.5f);
  down(shell());
  seconds(2.5f);  // longer than the sulk
  EXPECT_EQ(animation(), "hided") << "not out of its shell in the hand";
  EXPECT_FALSE(turtle->isRoutineRunning("walkingTurtle"));
  up(position());
  seconds(3);
  EXPECT_TRUE(wandering());
}

TEST_F(TurtleTest, ItWalksTowardsTheFenceAndStopsShortOfIt) {
  bool walked = false;
  // The wait has a generous limit because headings too close to the fence are drawn again, an
  // unknown number of times.
  for (int i = 0; i < 600 && !walked; ++i) {
    frames(1);
    walked = turtle->move;
  }
  ASSERT_TRUE(walked);
  EXPECT_TRUE(turtle->walkHit);
  EXPECT_EQ(turtle->walkHit.object()->layer(), Turtle::PEN_LAYER);
  EXPECT_GT(Vec2::distance(turtle->walkHit.point, position()), 2.7f) << "headings closer than 2.7 are drawn again";
  EXPECT_EQ(animation(), "walking");
  const Vec2 from = position();
  // Even the shortest heading outlasts this second: 2.7 - 0.5 leaves 2.2, still above the 2.0 at
  // which it may stop.
  seconds(1);
  EXPECT_NEAR(Vec2::distance(from, position()), 0.5f, 0.02f) << "0.5 units a second";
  // The loop also ends when its frames run out, so the check after it is what proves that the
  // turtle stopped.
  for (int i = 0; i < 900 && turtle->move; ++i) frames(1);
  EXPECT_FALSE(turtle->move);
  EXPECT_LE(Vec2::distance(turtle->walkHit.point, position()), 2.0f);
  EXPECT_GE(Vec2::distance(turtle->walkHit.point, position()), 1.75f);
  EXPECT_TRUE(turtle->isRoutineRunning("walkingTurtle")) << "and chooses again";
}

TEST_F(TurtleTest, WithNoFenceToHitItKeepsDrawingHeadingsInsteadOfStoppingForGood) {
  for (const char* fence : {"FenceTop", "FenceBottom", "FenceLeft", "FenceRight"}) at(fence).setActive(false);
  // Far from the scene's origin, where a missing hit reads as a point 3.5 away.
  turtle->transform().setPosition({0, 3.5f, 0});
  // 3.5 is above the 2.7 minimum, so a distance check alone would accept the missing hit and start
  // a walk. Looking once a second also catches a routine that ends after a few draws.
  for (int check = 0; check < 5; ++check) {
    seconds(1);
    EXPECT_TRUE(turtle->isRoutineRunning("walkingTurtle")) << "after " << check + 1 << " s";
    EXPECT_FALSE(turtle->move) << "nowhere to walk to";
  }
  // The minigame is not entered again, so the walk has to come from the turtle still drawing
  // headings.
  for (const char* fence : {"FenceTop", "FenceBottom", "FenceLeft", "FenceRight"}) at(fence).setActive(true);
  bool walked = false;
  for (int i = 0; i < 600 && !walked; ++i) {
    frames(1);
    walked = turtle->move;
  }
  EXPECT_TRUE(walked) << "walls back, walks again";
}

TEST_F(TurtleTest, EachTouchIsHandledOnceHoweverOftenTheMinigameIsEntered) {
  // With the entry in SetUp this makes four, so handlers added on entry and never removed would
  // show up as 4 instead of 1.
  for (int visit = 0; visit < 3; ++visit) {
    leave();
    enter();
  }
  TouchHandler* handler = turtle->object().getComponent<TouchHandler>();
  EXPECT_EQ(handler->touchBegan.size(), 1u);
  EXPECT_EQ(handler->touchMoved.size(), 1u);
  EXPECT_EQ(handler->touchEnded.size(), 1u);
}

TEST_F(TurtleTest, LeavingWhileHeldOrSlidingComesBackAtTheStartWalking) {
  const Vec3 start = turtle->startTurtlePosition;
  seconds(0.3f);
  carry({{1, 1}});
  // The finger is still down here: no release ever reaches the turtle, so the grab and the 0.8
  // scale must be undone by leaving or entering.
  leave();
  seconds(0.5f);
  enter();
  EXPECT_FALSE(turtle->isTouched);
  EXPECT_EQ(turtle->transform().position(), start);
  EXPECT_NEAR(turtle->transform().localScale().x, 0.7f, 1e-5);
  EXPECT_EQ(animation(), "idle");
  seconds(0.3f);
  carry({{-1, 3}});
  seconds(0.35f);
  // About 2.6 units since the rest, enough for a fling; the 0.3 s after the release then puts the
  // exit in the middle of the slide.
  move({1.5f, 3.6f});
  up({1.5f, 3.6f});
  seconds(0.3f);
  leave();
  enter();
  EXPECT_FALSE(turtle->isRebound);
  EXPECT_LT(velocity().length(), 1e-4f) << "stopped";
  EXPECT_EQ(turtle->transform().position(), start);
  EXPECT_NEAR(turtle->transform().eulerAngles().z, 0, 1e-4);
  bool walked = false;
  for (int i = 0; i < 600 && !walked; ++i) {
    frames(1);
    walked = turtle->move;
  }
  EXPECT_TRUE(walked) << "a second visit walks as the first";
}

}  // namespace
}  // namespace vb::test
