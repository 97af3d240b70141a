/*
 * Checks single tweens from creation to completion, kill or loss of their target. Each test gets a
 * new world from the fixture, makes tweens through the static Tween functions, steps the world in
 * whole frames of 1/60 s and compares the target's values with ones worked out by hand. Callbacks
 * report through the journal or a local counter, which shows both whether and how often they came.
 * The handles returned by Tween are used after the tween has ended as well, and must then do
 * nothing. The physics hooks are global, so the test that sets them has to clear them again.
 */
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/tween/body_hooks.h"
#include "tests/tween/tween_fixture.h"

namespace vb::test {
namespace {

TEST_F(TweenTest, ReachesTheEndOnTheLastFrameWithTheDefaultEase) {
  Tween move = Tween::moveTo(t(), {10, 0, 0}, 1.0f).onComplete(note("done"));
  seconds(0.5f);
  EXPECT_NEAR(t().position().x, 7.5f, 1e-3f) << "OutQuad is 0.75 at half time";
  // The tween is 60 frames long, so after 59 it must still play, and summed frame times must not
  // make it finish early or late.
  frames(29);
  EXPECT_EQ(count("done"), 0);
  EXPECT_TRUE(move.isPlaying());
  frames(1);
  EXPECT_EQ(count("done"), 1);
  EXPECT_EQ(t().position(), Vec3(10, 0, 0));
  EXPECT_FALSE(move.isActive()) << "auto-killed once complete";
  frames(30);
  EXPECT_EQ(count("done"), 1);
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEnds) {
  Tween::moveXTo(t(), 5, 0.5f).delay(0.5f).ease(Ease::Linear);
  frames(10);
  t().setPosition({2, 7, 0});  // moved by someone else during the delay
  // These 20 frames complete the delay of 30. The start is read as 2 and not as 0, the value when
  // the tween was made.
  frames(20);
  EXPECT_FLOAT_EQ(t().position().x, 2) << "nothing moves before the delay is over";
  seconds(0.25f);
  EXPECT_NEAR(t().position().x, 3.5f, 1e-3f) << "half way from 2, where it was at the start";
  EXPECT_FLOAT_EQ(t().position().y, 7) << "a one-axis tween leaves the others alone";
}

TEST_F(TweenTest, LoopsCountLegsAndEndWhereTheirTypeSays) {
  struct Case {
    int loops;
    LoopType type;
    float checkAt, valueThen, end;
  } cases[] = {
      {2, LoopType::Yoyo, 0.5f, 1, 0},      // out and back: two legs of 0.5 s
      {4, LoopType::Yoyo, 0.75f, 0.5f, 0},  // half way back on the second leg
      {3, LoopType::Restart, 0.75f, 0.5f, 1}, {3, LoopType::Incremental, 0.75f, 1.5f, 3},
      {1, LoopType::Yoyo, 0.25f, 0.5f, 1},
  };
  for (const Case& c : cases) {
    journal.clear();
    t().setLocalPosition({0, 0, 0});
    Tween tw = Tween::localMoveXTo(t(), 1, 0.5f)
                   .ease(Ease::Linear)
                   .loops(c.loops, c.type)
                   .onStepComplete(note("step"))
                   .onComplete(note("done"));
    // A loop is one leg, so the total is the number of legs times 0.5 s. Incremental starts each
    // leg where the last one ended: at 0.75 s the second is half way from 1 to 2, and three legs
    // end at 3.
    EXPECT_FLOAT_EQ(tw.totalDuration(), 0.5f * c.loops);
    seconds(c.checkAt);
    EXPECT_NEAR(t().localPosition().x, c.valueThen, 1e-3f) << c.loops << " loops, type " << int(c.type);
    seconds(0.5f * c.loops - c.checkAt);
    EXPECT_NEAR(t().localPosition().x, c.end, 1e-4f) << c.loops << " loops, type " << int(c.type);
    EXPECT_EQ(count("step"), c.loops);
    ASSERT_EQ(count("done"), 1);
    EXPECT_EQ(journal.back(), "done") << "the last step comes before the completion";
    seconds(1);
    EXPECT_EQ(count("step"), c.loops);
  }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoing) {
  Tween tw = Tween::localRotateTo(t(), {0, 0, 1}, 0.2f)
                 .ease(Ease::Linear)
                 .loops(kInfiniteLoops, LoopType::Yoyo)
                 .onStepComplete(note("step"));
  t().setLocalEulerAngles({0, 0, -1});  // set before the first frame: the start value
  // 606 frames are 50 legs of 12 frames and 6 frames of the next. Odd legs go up from -1 to 1, so
  // the middle is 0.
  seconds(10.1f);
  EXPECT_TRUE(tw.isPlaying());
  EXPECT_EQ(count("step"), 50);
  EXPECT_NEAR(t().localEulerAngles().z, 0, 1e-3f) << "half way up the 51st leg";
  // Completing an endless tween ends its current leg.
  tw.complete();
  EXPECT_NEAR(t().localEulerAngles().z, 1, 1e-4f);
  EXPECT_FALSE(tw.isActive());
}

// Each case is checked after 9 of 36 frames, a quarter of the turn. Fast goes from 350 to 10 by
// +20 and stands at 355. FastBeyond360 follows the numbers, 350 - 340 / 4 = 265. WorldAxisAdd
// takes the value as an amount to add, 350 + 22.5 = 372.5, which reads back as 12.5.
TEST_F(TweenTest, RotationModes) {
  struct Case {
    RotateMode mode;
    float from, to, quarter, end;
  } cases[] = {
      {RotateMode::Fast, 350, 10, 355, 10},  // through 0, the short way
      {RotateMode::Fast, 10, 350, 5, 350},
      {RotateMode::FastBeyond360, 350, 10, 265, 10},  // the numbers, the long way round
      {RotateMode::FastBeyond360, 0, 720, 180, 720},
      // The start is read back in [0, 360): from two full turns it turns twice more.
      {RotateMode::FastBeyond360, 720, 720, 180, 720},
      {RotateMode::WorldAxisAdd, 350, 90, 12.5f, 80 + 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.mode)) + " from " + std::to_string(c.from));
    t().setLocalEulerAngles({0, 0, c.from});
    Tween::localRotateTo(t(), {0, 0, c.to}, 0.6f, c.mode).ease(Ease::Linear);
    seconds(0.15f);
    EXPECT_NEAR(t().localEulerAngles().z, c.quarter, 1e-3f);
    seconds(0.45f);
    // The unwrapped angle ends on the number asked for, 720 staying 720, while the plain getter
    // wraps it to 0.
    EXPECT_NEAR(t().localEulerAnglesUnwrapped().z, c.end, 1e-3f) << "written as the mode says";
    EXPECT_NEAR(t().localEulerAngles().z, wrapDegrees(c.end), 1e-3f) << "read back in [0, 360)";
  }
  // Rotation about x, with a yoyo: the pan flips down and comes back.
  t().setLocalEulerAngles({0, 0, 0});
  Tween::localRotateTo(t(), {-40, 0, 0}, 0.2f).ease(Ease::Linear).loops(4, LoopType::Yoyo);
  seconds(0.2f);
  EXPECT_NEAR(t().localEulerAngles().x, 320, 1e-3f) << "written in [0, 360)";
  seconds(0.6f);
  EXPECT_NEAR(t().localEulerAngles().x, 0, 1e-3f);
}

TEST_F(TweenTest, WorldAndRelativeMovesUnderAParent) {
  Object* parent = world.createObject("parent");
  parent->transform().setPosition({10, 0, 0});
  object->setParent(parent, false);
  t().setLocalPosition({1, 1, 0});
  Tween::moveTo(t(), {0, 0, 0}, 0.1f);
  seconds(0.1f);
  EXPECT_EQ(t().position(), Vec3(0, 0, 0));
  EXPECT_EQ(t().localPosition(), Vec3(-10, 0, 0));
  Tween::moveBy(t(), {0, 2.3f, 0}, 0.1f);
  seconds(0.1f);
  EXPECT_NEAR(t().position().y, 2.3f, 1e-5f);
  // relative() makes the value an offset from the start: 2.3 + 1 = 3.3. The parent's y is 0, so
  // local and world y agree here.
  Tween::localMoveYTo(t(), 1, 0.1f).relative();
  seconds(0.1f);
  EXPECT_NEAR(t().localPosition().y, 3.3f, 1e-5f);
}

TEST_F(TweenTest, ScaleChainFromOneCompletionToTheNext) {
  t().setLocalScale({0, 0, 0});
  // The second tween is made during frame 6, inside the first one's completion. It first advances
  // in frame 7, so its 6 frames end with frame 12.
  Tween::scaleTo(t(), {60, 60, 0}, 0.1f).onComplete([&] { Tween::scaleTo(t(), {42.5f, 60.5f, 0}, 0.1f); });
  seconds(0.1f);
  EXPECT_EQ(t().localScale(), Vec3(60, 60, 0));
  frames(5);
  EXPECT_NE(t().localScale(), Vec3(42.5f, 60.5f, 0)) << "the second tween starts the frame after";
  frames(1);
  EXPECT_EQ(t().localScale(), Vec3(42.5f, 60.5f, 0));
  Tween::scaleTo(t(), 2.0f, 0.1f);
  seconds(0.1f);
  EXPECT_EQ(t().localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, JumpHopsOverTheStraightPath) {
  // Two hops in 1 s take 0.5 s each, with their tops at 0.25 s and 0.75 s, while x runs evenly
  // across both.
  Tween::jumpTo(t(), {4, 0, 0}, 1, 2, 1.0f).ease(Ease::Linear);
  seconds(0.25f);
  EXPECT_NEAR(t().position().x, 1, 1e-3f);
  EXPECT_NEAR(t().position().y, 1, 1e-3f) << "top of the first hop";
  seconds(0.25f);
  EXPECT_NEAR(t().position().y, 0, 1e-3f) << "down between hops";
  seconds(0.5f);
  EXPECT_EQ(t().position(), Vec3(4, 0, 0));
}

TEST_F(TweenTest, KillLeavesTheValueOrCompletes) {
  int done = 0;
  Tween a = Tween::moveXTo(t(), 10, 1).ease(Ease::Linear).onComplete([&] { ++done; });
  seconds(0.5f);
  a.kill();
  frames(60);
  EXPECT_NEAR(t().position().x, 5, 1e-3f) << "stays where it was";
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(a.isActive());

  Tween b = Tween::moveXTo(t(), 0, 1).onComplete([&] { ++done; });
  frames(3);
  // kill(true) writes the end value and calls onComplete before it returns, with no frame in
  // between.
  b.kill(true);
  EXPECT_FLOAT_EQ(t().position().x, 0) << "completing jumps to the end";
  EXPECT_EQ(done, 1);
  // Dead handles stay safe.
  a.play();
  a.restart();
  b.pause();
  b.complete();
  b.kill(true);
  EXPECT_EQ(done, 1);
  frames(10);
  EXPECT_FLOAT_EQ(t().position().x, 0);
}

TEST_F(TweenTest, KillingTheTweensOfATargetSparesOtherTargets) {
  auto* tint = object->addComponent<Tinted>();
  int callbacks = 0;
  Tween::moveXTo(t(), 10, 1).onComplete([&] { ++callbacks; });
  Tween::scaleTo(t(), 2.0f, 1).onComplete([&] { ++callbacks; });
  // Passing *tint makes the component the target, so this tween is not matched by the object or
  // its transform.
  Tween fade = Tween::to(
      *tint, [&] { return tint->color; }, [&](Color c) { tint->color = c; }, Color::clear(), 1);
  frames(30);
  const Vec3 held = t().position();
  EXPECT_EQ(Tween::countTweensOf(t()), 2);
  EXPECT_EQ(Tween::killTweensOf(*object), 2) << "the object and its transform are one target";
  frames(60);
  EXPECT_EQ(t().position(), held);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(tint->color, Color::clear()) << "the colour tween ran on";

  Tween::moveXTo(t(), 10, 1).onComplete([&] { ++callbacks; });
  fade = Tween::to(
      *tint, [&] { return tint->color; }, [&](Color c) { tint->color = c; }, Color::white(), 1);
  frames(3);
  EXPECT_EQ(Tween::killTweensOf(*tint, true), 1);
  EXPECT_EQ(tint->color, Color::white());
  EXPECT_TRUE(Tween::countTweensOf(t()) == 1);
}

TEST_F(TweenTest, TheTweenMadeLastWinsOnOneProperty) {
  Tween::moveXTo(t(), 10, 1.0f).ease(Ease::Linear);
  Tween::moveXTo(t(), -10, 0.5f).ease(Ease::Linear);
  // In this frame the first tween sets x to 10 / 60 = 0.1667, and the second goes 1/30 of the way
  // from there to -10, which gives about -0.172.
  frames(1);
  // The later one applies last; it read its start after the first had moved.
  const float first = 10.0f / 60;
  EXPECT_NEAR(t().position().x, first + (-10 - first) / 30, 1e-4f);
  seconds(0.5f);
  // The shorter one ended; the first goes on from its own start value.
  frames(1);
  // The short tween's last frame was 30, so frame 32 shows the first one alone: 320 / 60 = 5.333.
  EXPECT_NEAR(t().position().x, 10 * 32.0f / 60, 1e-3f);
}

TEST_F(TweenTest, RunsOnHiddenObjectsAndVanishesWithDestroyedOnes) {
  int done = 0;
  object->setActive(false);
  Tween::moveYTo(t(), 2, 0.5f).onComplete([&] { ++done; });
  seconds(0.5f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(t().position().y, 2);

  Tween tw = Tween::moveYTo(t(), 5, 0.5f).onComplete([&] { ++done; });
  frames(10);
  object->destroy();
  // No frame runs between destroy() and this check, so the handle cannot rely on the system's next
  // update to learn that its target is gone.
  EXPECT_FALSE(tw.isActive()) << "reads as gone from the destroy call on";
  frames(60);
  EXPECT_EQ(done, 1) << "no callback for a destroyed target";
  EXPECT_EQ(world.system<TweenSystem>()->activeCount(), 0u);
  tw.kill(true);
  tw.restart();
  EXPECT_EQ(done, 1);
  // New tweens on a destroyed object are refused quietly.
  Object* gone = world.createObject("gone");
  gone->destroy();
  EXPECT_FALSE(Tween::moveXTo(gone->transform(), 1, 1).isActive());
}

TEST_F(TweenTest, DestroyingAComponentEndsOnlyItsTweens) {
  auto* tint = object->addComponent<Tinted>();
  int done = 0;
  Tween::to(
      *tint, [&] { return tint->color.a; }, [&](float a) { tint->color.a = a; }, 0.0f, 0.5f)
      .onComplete([&] { ++done; });
  Tween::moveXTo(t(), 3, 0.5f).onComplete([&] { ++done; });
  frames(5);
  // The fade belongs to the tint and ends with it without a callback. The move targets the
  // transform of the same object and completes, so done is 1.
  tint->destroy();
  seconds(0.5f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(t().position().x, 3);
}

TEST_F(TweenTest, PausePlayAndRestartWithTheDelay) {
  Tween tw = Tween::moveXTo(t(), 1, 0.5f).ease(Ease::Linear).delay(0.5f).autoKill(false).paused();
  seconds(1);
  EXPECT_FLOAT_EQ(t().position().x, 0) << "made paused: waits for play";
  tw.play();
  seconds(0.75f);
  EXPECT_NEAR(t().position().x, 0.5f, 1e-3f);
  tw.pause();
  seconds(1);
  EXPECT_NEAR(t().position().x, 0.5f, 1e-3f);
  tw.play();
  seconds(0.25f);
  EXPECT_TRUE(tw.isComplete());
  // A finished tween can be restarted below because it was kept; on a killed one restart() does
  // nothing.
  EXPECT_TRUE(tw.isActive()) << "auto-kill off keeps it";
  EXPECT_FLOAT_EQ(t().position().x, 1);
  tw.restart();
  EXPECT_FLOAT_EQ(t().position().x, 0) << "back at the start value";
  seconds(0.5f);
  EXPECT_NEAR(t().position().x, 0, 1e-5f) << "the delay runs again";
  seconds(0.25f);
  EXPECT_NEAR(t().position().x, 0.5f, 1e-3f);
  // The move begins at once, so 0.25 s reaches its middle; with the delay x would still be 0.
  tw.restart(false);
  seconds(0.25f);
  EXPECT_NEAR(t().position().x, 0.5f, 1e-3f) << "restart without the delay";
}

TEST_F(TweenTest, ControlById) {
  Object* other = world.createObject("other");
  Tween::moveXTo(t(), 1, 1).id("general_box").ease(Ease::Linear);
  Tween::moveXTo(other->transform(), 1, 1).id("general_other").ease(Ease::Linear);
  EXPECT_EQ(Tween::pauseById("general_box"), 1);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(t().position().x, 0);
  EXPECT_NEAR(other->transform().position().x, 0.5f, 1e-3f);
  Tween::playById("general_box");
  seconds(0.25f);
  EXPECT_NEAR(t().position().x, 0.25f, 1e-3f);
  EXPECT_EQ(Tween::restartById("general_other"), 1);
  EXPECT_FLOAT_EQ(other->transform().position().x, 0);
  EXPECT_EQ(Tween::killById("general_box", true), 1);
  EXPECT_FLOAT_EQ(t().position().x, 1);
  // The completed tween is gone, so its id matches nothing, and killAll() finds just the restarted
  // tween on the other object.
  EXPECT_EQ(Tween::killById("general_box"), 0);
  EXPECT_EQ(Tween::killAll(), 1);
}

TEST_F(TweenTest, GenericFloatsAndIntegers) {
  float zoom = 1;
  int width = 100;
  // These tweens have no target, just a getter and a setter. Both capture locals by reference, so
  // the locals must outlive the frames that run them.
  Tween::to([&] { return zoom; }, [&](float v) { zoom = v; }, 3.0f, 0.5f).ease(Ease::Linear);
  // A float truncated to an integer at each step, as a camera fitter keeps its width.
  Tween::to([&] { return static_cast<float>(width); }, [&](float v) { width = static_cast<int>(v); }, 200.0f, 1.0f)
      .ease(Ease::Linear);
  int count = 0;
  // With an int getter and end value the setter receives whole numbers: a quarter of 10 is 2.5 and
  // arrives as 2.
  Tween::to([&] { return count; }, [&](int v) { count = v; }, 10, 1.0f).ease(Ease::Linear);
  seconds(0.25f);
  EXPECT_NEAR(zoom, 2, 1e-3f);
  EXPECT_EQ(count, 2) << "2.5 truncated";
  seconds(0.25f);
  EXPECT_EQ(width, 150);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(zoom, 3);
  EXPECT_EQ(width, 200);
  EXPECT_EQ(count, 10);
}

TEST_F(TweenTest, BadValuesAreLoggedAndTheGameGoesOn) {
  LogCapture log;
  int done = 0;
  // A negative duration is logged with the object's name and then treated as no length: the first
  // frame writes the end value and completes.
  Tween::moveXTo(t(), 4, -1).onComplete([&] { ++done; });
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("'box'"), std::string::npos) << log.lines[0];
  frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(t().position().x, 4) << "a bad duration finishes at once";
  // A NAN target is refused outright, so the handle is inactive and x keeps its 4.
  Tween refused = Tween::moveTo(t(), {NAN, 0, 0}, 1);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_FALSE(refused.isActive());
  frames(1);
  EXPECT_FLOAT_EQ(t().position().x, 4);
  EXPECT_FLOAT_EQ(Tween::jumpTo(t(), {0, 0, 0}, 1, 0, 1).totalDuration(), 1) << "zero jumps become one";
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(TweenTest, BodiesGoThroughThePhysicsHooks) {
  auto* body = object->addComponent<Tinted>();  // stands in for a body component
  {
    LogCapture log;
    // This needs the global hooks to be empty, which the reset at the end of the test ensures when
    // the tests are repeated.
    EXPECT_FALSE(Tween::bodyRotateTo(*body, 90, 1).isActive());
    EXPECT_EQ(log.lines.size(), 1u) << "refused without hooks";
  }
  Vec2 position{1, 1};
  float angle = 350;
  auto& hooks = BodyTweenHooks::global();
  hooks.position = [&](Component&) { return position; };
  hooks.moveTo = [&](Component&, Vec2 p) { position = p; };
  hooks.rotation = [&](Component&) { return angle; };
  hooks.rotateTo = [&](Component&, float a) { angle = a; };
  Tween::bodyMoveTo(*body, {3, 5}, 0.5f);
  Tween::bodyRotateTo(*body, 0, 0.5f).ease(Ease::Linear);
  seconds(0.25f);
  EXPECT_NEAR(angle, 175, 1e-3f) << "numerically, not the short way";
  EXPECT_EQ(Tween::killTweensOf(t()), 0) << "a body is its own target";
  EXPECT_EQ(Tween::killTweensOf(*body, true), 2);
  EXPECT_EQ(position, Vec2(3, 5));
  EXPECT_FLOAT_EQ(angle, 0);
  // The hooks capture this test's locals by reference, so they must be cleared before those locals
  // go out of scope.
  hooks = BodyTweenHooks{};
}

TEST_F(TweenTest, VolumeFadesOnTheSourceAlone) {
  auto* music = object->addComponent<AudioSource>();
  music->volume = 0;
  Tween::volumeTo(*music, 1, 5).ease(Ease::Linear);
  Tween::moveXTo(t(), 1, 5);
  seconds(2.5f);
  EXPECT_NEAR(music->volume, 0.5f, 1e-3f);
  // The plain kill holds the volume at 0.5, half of the 5 s fade, while the transform's tween runs
  // on.
  EXPECT_EQ(Tween::killTweensOf(*music), 1);
  EXPECT_EQ(Tween::countTweensOf(t()), 1);
  seconds(1);
  EXPECT_NEAR(music->volume, 0.5f, 1e-3f);
}

TEST_F(TweenTest, CallbacksMayKillOrRestartTheirOwnTween) {
  Tween tw;
  int steps = 0;
  // The lambda captures tw by reference, so when a step ends it sees the handle assigned here and
  // not the empty one it was declared as.
  tw = Tween::moveXTo(t(), 1, 0.1f).loops(kInfiniteLoops).onStepComplete([&] {
    if (++steps == 3) tw.kill();
  });
  seconds(1);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(tw.isActive());

  // Loops of no length all end within one step; killed in the last step, it never completes.
  steps = 0;
  tw = Tween::moveXTo(t(), 1, 0).loops(2).onStepComplete([&] {
    if (++steps == 2) tw.kill();
  });
  tw.onComplete(note("zero done"));
  // Both loops end in this one frame, and the kill in the second has to stop the completion that
  // would follow it.
  frames(1);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(count("zero done"), 0);

  int restarts = 0;
  Tween again;
  // Completions 1 and 2 restart the tween and the third does not, which ends the cycle after 0.3 s
  // of play with x at 2. Without autoKill(false) there would be nothing left to restart after a
  // completion.
  again = Tween::moveXTo(t(), 2, 0.1f).autoKill(false).onComplete([&] {
    if (++restarts < 3) again.restart();
  });
  seconds(1);
  EXPECT_EQ(restarts, 3);
  EXPECT_FLOAT_EQ(t().position().x, 2);
}

}  // namespace
}  // namespace vb::test
