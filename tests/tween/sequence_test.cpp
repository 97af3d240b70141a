/*
 * Plays sequences frame by frame and checks how their steps share one timeline: appended steps
 * follow each other, joined and inserted ones overlap. Each test builds its sequence first and
 * then advances the fixture's world, so the journal holds the callbacks in the order they fired. A
 * sequence takes over the tweens put into it, and kills, loops and delays then act on it as a
 * whole. Steps have to go in before it starts to play.
 */
#include "tests/tween/tween_fixture.h"

namespace vb::test {
namespace {

using SequenceTest = TweenTest;

TEST_F(SequenceTest, AppendedStepsPlayInTurnWithCallbacksBetween) {
  Sequence seq = Sequence::create()
                     .append(Tween::scaleTo(t(), 2.0f, 0.2f).ease(Ease::Linear).onComplete(note("up")))
                     .appendCallback(note("between"))
                     .appendInterval(0.1f)
                     .append(Tween::scaleTo(t(), 0.5f, 0.3f).ease(Ease::Linear).onComplete(note("down")))
                     .onComplete(note("sequence"));
  // The steps add up to 0.2 + 0.1 + 0.3 = 0.6 s, 36 frames; callbacks take no time.
  EXPECT_FLOAT_EQ(seq.totalDuration(), 0.6f);
  seconds(0.1f);
  EXPECT_NEAR(t().localScale().x, 1.5f, 1e-3f);
  // Frame 11 of the first step's 12, so neither its completion nor the callback behind it is due.
  frames(5);
  EXPECT_TRUE(journal.empty());
  frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"up", "between"}));
  EXPECT_FLOAT_EQ(t().localScale().x, 2);
  seconds(0.1f);
  EXPECT_FLOAT_EQ(t().localScale().x, 2) << "the interval";
  // Frame 27, at 0.45 s, is the middle of the last step: half way from 2 to 0.5 is 1.25.
  seconds(0.15f);
  EXPECT_NEAR(t().localScale().x, 1.25f, 1e-3f) << "the second step started from where the first ended";
  frames(8);
  EXPECT_EQ(journal.size(), 2u);
  frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"up", "between", "down", "sequence"}));
  EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceTest, JoinAndInsertRunAlongside) {
  Object* other = world.createObject("other");
  Sequence seq = Sequence::create()
                     .append(Tween::moveXTo(t(), 1, 0.4f).ease(Ease::Linear))
                     .join(Tween::localRotateTo(t(), {0, 0, 40}, 0.2f).ease(Ease::Linear))
                     .insert(0.1f, Tween::moveXTo(other->transform(), 1, 0.1f).ease(Ease::Linear))
                     .onComplete(note("done"));
  // The branch that ends last sets the length: the move ends at 0.4 s, the rotation and the
  // inserted move at 0.2 s.
  EXPECT_FLOAT_EQ(seq.totalDuration(), 0.4f);
  seconds(0.1f);
  EXPECT_NEAR(t().position().x, 0.25f, 1e-3f);
  EXPECT_NEAR(t().localEulerAngles().z, 20, 1e-3f) << "the joined rotation runs with the move";
  EXPECT_NEAR(other->transform().position().x, 0, 1e-5f) << "inserted at 0.1 s";
  seconds(0.1f);
  EXPECT_FLOAT_EQ(other->transform().position().x, 1);
  EXPECT_NEAR(t().localEulerAngles().z, 40, 1e-3f);
  seconds(0.2f);
  EXPECT_FLOAT_EQ(t().position().x, 1);
  EXPECT_EQ(count("done"), 1);
}

TEST_F(SequenceTest, LoopsRestartOrTurnRound) {
  // Restart: back to the start values each loop, and the callbacks come again.
  Sequence::create()
      .appendCallback(note("start"))
      .append(Tween::moveXTo(t(), 1, 0.2f).ease(Ease::Linear))
      .appendCallback(note("mark"))
      .append(Tween::moveYTo(t(), 1, 0.2f).ease(Ease::Linear))
      .loops(2)
      .onStepComplete(note("loop"))
      .onComplete(note("done"));
  // One loop lasts 0.4 s, so frame 24 both ends the first and fires the callback at time 0 of the
  // second.
  seconds(0.4f);
  EXPECT_EQ(count("start"), 2) << "the second loop begins in the frame the first ends";
  seconds(0.1f);
  EXPECT_NEAR(t().position().x, 0.5f, 1e-3f) << "rewound, half way through the first step again";
  EXPECT_FLOAT_EQ(t().position().y, 0);
  seconds(0.3f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "mark", "loop", "start", "mark", "loop", "done"}));
  EXPECT_EQ(t().position(), Vec3(1, 1, 0));

  // A step waiting out its own delay shows its start value again in a new loop.
  t().setPosition({0, 0, 0});
  Sequence::create().append(Tween::moveXTo(t(), 1, 0.2f).delay(0.1f)).loops(2);
  // Each loop is 0.1 s of delay and 0.2 s of move. At 0.25 s the move is past its middle; at 0.35
  // s the second loop is 0.05 s into the delay, so x must be back at 0.
  seconds(0.25f);
  EXPECT_GT(t().position().x, 0.5f);
  seconds(0.1f);
  EXPECT_FLOAT_EQ(t().position().x, 0);

  // Yoyo: the second loop plays the timeline backwards to where it began.
  journal.clear();
  t().setPosition({0, 0, 0});
  Sequence::create()
      .append(Tween::moveXTo(t(), 1, 0.2f).ease(Ease::Linear))
      .append(Tween::moveYTo(t(), 1, 0.2f).ease(Ease::Linear))
      .loops(2, LoopType::Yoyo)
      .onComplete(note("done"));
  // The second loop is 0.1 s in and runs from the end, so the timeline stands at 0.3 s: x done, y
  // half way.
  seconds(0.5f);
  EXPECT_FLOAT_EQ(t().position().x, 1);
  EXPECT_NEAR(t().position().y, 0.5f, 1e-3f) << "on the way back, y first";
  seconds(0.3f);
  EXPECT_EQ(t().position(), Vec3(0, 0, 0));
  EXPECT_EQ(count("done"), 1);
}

TEST_F(SequenceTest, KilledWithAnyOfItsTargetsAndSilentWhenOneIsDestroyed) {
  Object* other = world.createObject("other");
  Sequence a = Sequence::create()
                   .append(Tween::moveXTo(other->transform(), 1, 0.2f))
                   .append(Tween::moveXTo(t(), 1, 0.2f))
                   .onComplete(note("a"));
  frames(3);
  // The step on t() is counted while the first step still plays, and killing it ends the whole
  // sequence, so the other object stops too.
  EXPECT_EQ(Tween::countTweensOf(t()), 1);
  EXPECT_EQ(Tween::killTweensOf(t()), 1);
  EXPECT_FALSE(a.isActive());
  const float held = other->transform().position().x;
  seconds(0.5f);
  EXPECT_FLOAT_EQ(other->transform().position().x, held);

  Sequence b = Sequence::create()
                   .append(Tween::moveXTo(other->transform(), 0, 0.2f))
                   .appendCallback(note("b step"))
                   .append(Tween::moveXTo(t(), 0, 0.2f))
                   .onComplete(note("b"));
  frames(3);
  // Losing one target drops the whole sequence without callbacks, not even the one between the
  // steps.
  other->destroy();
  seconds(0.5f);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(b.isActive());

  Sequence c = Sequence::create().append(Tween::moveXTo(t(), 5, 0.2f)).onComplete(note("c"));
  frames(2);
  EXPECT_EQ(Tween::killTweensOf(*object, true), 1);
  EXPECT_FLOAT_EQ(t().position().x, 5);
  EXPECT_EQ(journal, (std::vector<std::string>{"c"}));
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
  LogCapture log;
  Tween inner = Tween::moveXTo(t(), 1, 0.2f).ease(Ease::Linear);
  Sequence seq = Sequence::create().appendInterval(0.2f).append(inner);
  inner.pause();
  inner.kill();
  // pause() and kill() on a nested tween are each refused with one log line.
  EXPECT_EQ(log.lines.size(), 2u);
  seconds(0.3f);
  EXPECT_NEAR(t().position().x, 0.5f, 1e-3f) << "the sequence still plays its tween";

  seq.append(Tween::moveYTo(t(), 1, 0.1f));
  EXPECT_EQ(log.lines.size(), 3u) << "nothing goes in once it plays";
  Sequence other = Sequence::create().append(inner);
  EXPECT_EQ(log.lines.size(), 4u) << "a tween sits in one sequence";

  seq.pause();
  seconds(0.2f);
  EXPECT_NEAR(t().position().x, 0.5f, 1e-3f);
  // Completing the sequence carries the nested tween to its end value and retires that tween's
  // handle too.
  seq.complete();
  EXPECT_FLOAT_EQ(t().position().x, 1);
  EXPECT_FALSE(inner.isActive());
}

TEST_F(SequenceTest, DelayAndNestedDelaysShiftTheTimeline) {
  Sequence::create()
      .append(Tween::moveXTo(t(), 1, 0.2f).ease(Ease::Linear).delay(0.1f))
      .append(Tween::moveXTo(t(), 0, 0.2f).ease(Ease::Linear).onComplete(note("back")))
      .delay(0.2f);
  seconds(0.3f);
  EXPECT_NEAR(t().position().x, 0, 1e-5f) << "0.2 s of the sequence's delay, 0.1 s of the tween's";
  seconds(0.1f);
  EXPECT_NEAR(t().position().x, 0.5f, 1e-3f);
  // The return step starts at 0.5 s, so 0.6 s is its middle and 0.7 s its end.
  seconds(0.2f);
  EXPECT_NEAR(t().position().x, 0.5f, 1e-3f) << "half way back";
  EXPECT_TRUE(journal.empty());
  seconds(0.1f);
  EXPECT_EQ(count("back"), 1);
}

}  // namespace
}  // namespace vb::test
