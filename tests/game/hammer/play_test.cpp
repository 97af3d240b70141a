// The hammer on its own scene, frame by frame: strokes on nails and on bare
// wood, touches during a stroke and during the board change, the boards going
// round, and leaving at any moment.
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/hammer/fixture.h"

namespace vb::test {
namespace {

// The first two blows go through strike(), and the third is a raw tap so that the clock can be
// stopped inside the stroke. Vibrations are counted against a baseline because Vibrator is one
// global object that may already hold a count.
TEST_F(HammerTest, ThreeStrokesDriveANailFlushWithACelebrationAndAFourthChangesNothing) {
  Object* nail = nails(0).front();
  const Vec3 rest = hammer().transform().position();
  const int vibrations = Vibrator::global().count();
  for (int stroke = 1; stroke <= 2; ++stroke) {
    strike(*nail);
    EXPECT_EQ(state(*nail), stroke);
    EXPECT_EQ(game->nailCounter, 0) << "stroke " << stroke;
  }
  EXPECT_FALSE(game->effect->isPlaying()) << "no celebration before the nail is in";

  const Vec2 third = on(*nail);
  tap(third);
  // Two checkpoints fall inside this one stroke. At 0.22 s the nail's state, the counter, the hit
  // sound and the fire have changed, and 0.06 s later, at 0.28 s, the celebration must be running
  // as well.
  seconds(0.22f);  // the blow has landed
  EXPECT_EQ(state(*nail), 3) << "flush";
  EXPECT_EQ(game->nailCounter, 1);
  EXPECT_EQ(game->audio->clip, game->audioClipNailHit);
  EXPECT_TRUE(game->fire->isPlaying());
  seconds(0.06f);
  EXPECT_TRUE(game->effect->isPlaying()) << "the celebration's sound";
  EXPECT_TRUE(game->celebrate->isPlaying());
  EXPECT_NEAR(game->celebrate->transform().position().x, third.x, 1e-4) << "at the touch point";
  EXPECT_NEAR(game->celebrate->transform().position().y, third.y, 1e-4);
  seconds(kStroke);
  EXPECT_EQ(Vibrator::global().count() - vibrations, 3);
  EXPECT_EQ(Vibrator::global().lastMilliseconds(), 50);
  EXPECT_EQ(hammer().transform().position(), rest) << "back at rest";

  // Fire and sound are stopped by hand, so when they play again below it can only be the fourth
  // stroke that started them.
  game->fire->stop();
  game->audio->stop();
  tap(on(*nail));  // a fourth stroke on the flush nail
  seconds(0.22f);
  EXPECT_TRUE(game->fire->isPlaying()) << "it still sparks";
  EXPECT_TRUE(game->audio->isPlaying()) << "and clinks";
  EXPECT_EQ(game->audio->clip, game->audioClipNailHit);
  seconds(kStroke);
  EXPECT_EQ(state(*nail), 3);
  EXPECT_EQ(game->nailCounter, 1) << "a flush nail is not counted twice";
  EXPECT_EQ(Vibrator::global().count() - vibrations, 4);
}

// Times from the first tap: the second tap comes at 0.1 s, the one on the wood at 0.25 s and the
// checks at 0.6 s, when the stroke is over.
TEST_F(HammerTest, TouchesDuringAStrokeAreIgnoredUntilTheHammerIsBackAtRest) {
  std::vector<Object*> all = nails(0);
  // The test indexes all[0] and all[1], so it has to stop here if the board came out too small.
  ASSERT_GE(all.size(), 3u);
  const Vec3 rest = hammer().transform().position();
  tap(on(*all[0]));
  EXPECT_TRUE(game->isTouched);
  seconds(0.1f);
  tap(on(*all[1]));  // mid-stroke, on another nail
  seconds(0.15f);
  tap({-3, -2.4f});  // and on the wood
  seconds(0.35f);
  EXPECT_EQ(state(*all[0]), 1);
  EXPECT_EQ(state(*all[1]), 0) << "the touch during the stroke did nothing";
  EXPECT_FALSE(game->isTouched);
  EXPECT_EQ(hammer().transform().position(), rest);
  // Hitting the same nail now shows that its state stayed 0 because of the timing, not because the
  // nail could not be hit.
  strike(*all[1]);
  EXPECT_EQ(state(*all[1]), 1) << "after the stroke the next one counts";
}

TEST_F(HammerTest, BareWoodGetsAKnockAndAPuffAndTheHammerKeepsItsTiltUntilTheNextNail) {
  const Vec3 rest = hammer().transform().position();
  const int vibrations = Vibrator::global().count();
  // The lowest nail stands no lower than the area's bottom; below it is bare wood.
  const Vec2 wood{0, game->limitBottomLeft->transform().position().y - 0.6f};
  tap(wood);
  EXPECT_TRUE(game->isTouched);
  seconds(0.22f);
  EXPECT_EQ(game->audio->clip, game->audioClipWoodHit);
  EXPECT_TRUE(game->smoke->isPlaying());
  seconds(0.45f);
  EXPECT_FALSE(game->isTouched);
  EXPECT_EQ(Vibrator::global().count() - vibrations, 1);
  EXPECT_EQ(hammer().transform().position(), rest);
  // Euler angles are read back in the range 0 to 360, so a tilt of -10 appears as 350.
  EXPECT_NEAR(hammer().transform().eulerAngles().z, 350, 1e-3) << "tilted by -10 degrees";
  for (Object* nail : nails(0)) EXPECT_EQ(state(*nail), 0) << "no nail moved";
  strike(*nails(0).front());
  EXPECT_NEAR(hammer().transform().eulerAngles().z, 0, 1e-3) << "a nail stroke ends upright";
}

// The touch lands on a collider, so it is not bare wood, and the collider is no nail, so it must
// not start a nail stroke either. The test therefore checks both that no stroke began and that the
// wood sound was not chosen.
TEST_F(HammerTest, AColliderThatIsNotANailIsIgnored) {
  Object* other = world.createObject("Toy", &game->object());
  other->transform().setPosition({0, -2.4f, 0});
  other->addComponent<BoxCollider2D>();
  tap({0, -2.4f});
  EXPECT_FALSE(game->isTouched);
  seconds(kStroke);
  EXPECT_NE(game->audio->clip, game->audioClipWoodHit);
}

// Taking 1 - from turns board 0 into 1 and 1 into 0, so two rounds cover the change in both
// directions. The waits after the last stroke add up as 0.4 + 0.5 + 0.6 + 0.2 + 0.8 = 2.5 s, which
// takes in the pause, the layout and the whole slide.
TEST_F(HammerTest, TheLastNailStartsTheBoardChangeAndTheBoardsGoRound) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("board change " + std::to_string(round + 1));
    const int from = game->matchId, to = 1 - from;
    std::vector<Object*> all = nails(from);
    ASSERT_EQ(static_cast<int>(all.size()), game->nailsNumber);
    ASSERT_GE(game->nailsNumber, 3);
    ASSERT_LE(game->nailsNumber, 7);
    for (Object* nail : all)
      for (int k = 0; k < 3; ++k) strike(*nail);
    EXPECT_EQ(game->nailCounter, game->nailsNumber);
    // The last stroke's end switched the touches off; the new board is laid out after 0.8 s.
    EXPECT_FALSE(touchOn());
    EXPECT_TRUE(nails(to).empty());
    // This baseline is used for both ignored taps, the one during the wait and the one during the
    // slide.
    const int before = Vibrator::global().count();
    tap(on(*all.back()));
    seconds(0.4f);
    EXPECT_EQ(game->matchId, from) << "still waiting";
    seconds(0.5f);
    EXPECT_EQ(Vibrator::global().count(), before) << "no stroke during the wait";
    EXPECT_EQ(game->matchId, to) << "the fresh board is laid out";
    std::vector<Object*> fresh = nails(to);
    EXPECT_GE(fresh.size(), 3u);
    EXPECT_LE(fresh.size(), 7u);
    EXPECT_EQ(game->nailCounter, 0);
    seconds(0.6f);  // halfway through the slide
    EXPECT_GT(board(from).transform().position().y, 0.5f) << "the old board goes up";
    EXPECT_LT(board(to).transform().position().y, -0.5f) << "the new one comes up from below";
    tap(on(*fresh.front()));
    seconds(0.2f);
    EXPECT_EQ(Vibrator::global().count(), before) << "no stroke during the slide";
    EXPECT_EQ(state(*fresh.front()), 0);
    seconds(0.8f);
    EXPECT_TRUE(touchOn());
    EXPECT_EQ(board(to).transform().position(), Vec3(0, 0, 0));
    // The old board left upwards but must end at y = -9, because the next change brings it in from
    // below again.
    EXPECT_EQ(board(from).transform().position(), Vec3(0, -9, 0)) << "waiting below for the next change";
    EXPECT_TRUE(nails(from).empty()) << "the old nails are gone";
    strike(*fresh.front());
    EXPECT_EQ(state(*fresh.front()), 1) << "play goes on on the new board";
    // With the strike above, these two taps drive the nail flush. In the second round it is hit
    // three more times with the rest, which must not raise the counter again, so nailCounter still
    // ends equal to nailsNumber.
    tap(on(*fresh.front()));
    seconds(kStroke);
    tap(on(*fresh.front()));
    seconds(kStroke);
  }
}

// Nail count and places vary between layouts, so the rules are checked over 40 fresh ones, each
// made by Exit() followed by Init().
TEST_F(HammerTest, NailsStandAtLeastOneAndAHalfApartInsideTheAreaLowestDrawnInFront) {
  const Vec3 low = game->limitBottomLeft->transform().position();
  const Vec3 high = game->limitTopRight->transform().position();
  for (int layout = 0; layout < 40; ++layout) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    game->Exit();
    game->Init();
    ASSERT_GE(game->nailsNumber, 3);
    ASSERT_LE(game->nailsNumber, 7);
    const auto& at = game->nailPosition;
    ASSERT_EQ(static_cast<int>(at.size()), game->nailsNumber);
    for (std::size_t i = 0; i < at.size(); ++i) {
      EXPECT_TRUE(at[i].x >= low.x && at[i].x <= high.x && at[i].y >= low.y && at[i].y <= high.y);
      if (i > 0) {
        EXPECT_LE(at[i - 1].y, at[i].y) << "lowest first";
      }
      // Each nail is compared with all those before it, which covers every pair once.
      for (std::size_t j = 0; j < i; ++j) EXPECT_GE(Vec2::distance(at[i], at[j]), 1.5f);
    }
    std::vector<Object*> made = nails(0);
    ASSERT_EQ(made.size(), at.size());
    for (std::size_t k = 0; k < made.size(); ++k) {
      // Made from the highest down, each one drawn over the ones before it.
      EXPECT_NEAR(made[k]->transform().localPosition().y, at[at.size() - 1 - k].y, 1e-5);
      for (SpriteRenderer* sprite : made[k]->getComponentsInChildren<SpriteRenderer>(true))
        EXPECT_EQ(sprite->sortingOrder, 5 + static_cast<int>(k));
    }
  }
}

TEST_F(HammerTest, AnAreaTooSmallForTheNailsGivesUpWithAWarningAndTheBoardStillPlays) {
  // The area shrinks to 1 x 1, whose diagonal is about 1.41. That is less than the 1.5 required
  // between nails, so a second nail can't fit wherever the first one lands.
  game->limitTopRight->transform().setPosition(game->limitBottomLeft->transform().position() + Vec3{1, 1, 0});
  game->Exit();
  game->Init();  // must not hang
  EXPECT_TRUE(log.has("the nail area has room for 1 of"));
  EXPECT_EQ(game->nailsNumber, 1);
  seconds(0.25f);
  // Pending destroys are carried out before the count, so that no nail of the discarded board is
  // taken for a new one.
  world.flushDestroys();
  ASSERT_EQ(nails(0).size(), 1u);
  Object* only = nails(0).front();
  for (int k = 0; k < 3; ++k) strike(*only);
  EXPECT_FALSE(touchOn()) << "the one nail finishes the board";
  seconds(2.5f);
  EXPECT_EQ(game->matchId, 1);
  EXPECT_TRUE(touchOn());
}

// Leaving is tried at two moments, 0.15 s into a stroke and halfway through a slide. Time runs on
// after each leave(), so an animation left running would have moved the hammer or the boards by
// the time of the checks.
TEST_F(HammerTest, LeavingMidStrokeOrMidSlideComesBackClean) {
  const Vec3 rest = hammer().transform().position();
  tap(on(*nails(0).front()));
  seconds(0.15f);
  leave();
  seconds(1);
  enter();
  EXPECT_EQ(hammer().transform().position(), rest);
  EXPECT_NEAR(hammer().transform().eulerAngles().z, 0, 1e-4);
  EXPECT_FALSE(game->isTouched);
  EXPECT_FALSE(touchOn()) << "touches come back after 0.2 s";
  seconds(0.25f);
  EXPECT_TRUE(touchOn());
  world.flushDestroys();
  for (Object* nail : nails(0)) EXPECT_EQ(state(*nail), 0) << "a fresh board";

  // Now leave in the middle of a board change.
  for (Object* nail : nails(0))
    for (int k = 0; k < 3; ++k) strike(*nail);
  // The wait of 1.5 s covers the 0.8 s before the new board is laid out and ends in the middle of
  // the slide.
  seconds(1.5f);
  leave();
  seconds(2);
  EXPECT_EQ(board(0).transform().position(), Vec3(0, 0, 0)) << "no slide goes on while away";
  EXPECT_EQ(board(1).transform().position(), Vec3(0, -9, 0));
  EXPECT_TRUE(nails(0).empty());
  EXPECT_TRUE(nails(1).empty());
  enter();
  // The change to board 1 had already begun, yet entering again must start from board 0.
  EXPECT_EQ(game->matchId, 0);
  EXPECT_GE(nails(0).size(), 3u);
  seconds(0.25f);
  EXPECT_TRUE(touchOn());
}

}  // namespace
}  // namespace vb::test
