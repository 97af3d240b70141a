// The milkshake frame by frame: the glass is filled with 250 drops under the
// scene's gravity, then the tilt is the gravity; spilled drops are counted, and
// more than 90 of them bring the happy sound and a new fill. The shaking hand
// grows in after 5 s without a spill.
#include "engine/scene/instantiate.h"
#include "tests/game/milkshake/fixture.h"

namespace vb::test {
namespace {

// Counts drops and reads gravity, sounds and the hint while the milkshake runs. The fixture has
// already entered the minigame when a test begins, so the glass is filling, and untilFilled() must
// pass before a tilt can matter. From then on the tilt sets the gravity; drops that reach the
// limits zone are destroyed and counted there, and the game reads that count to celebrate and
// refill. Some tests spill by tilting, others set the count or place a drop by hand to hit a
// border exactly.
TEST_F(MilkTest, TheGlassFillsWithTwoDropsAFrameAndTiltHasNoEffectMeanwhile) {
  ASSERT_TRUE(game->isFilling);
  EXPECT_EQ(drops(), 2) << "the first two at once";
  EXPECT_TRUE(game->pourSoda->isPlaying());
  tilt({0.9f, 0.4f, 0});  // tipped hard to the right while it fills
  frames(30);
  const int poured = drops();
  frames(1);
  EXPECT_EQ(drops(), poured + 2) << "one at each spout every frame";
  EXPECT_EQ(Physics2D::gravity(), game->startGravity) << "the scene's gravity while filling";
  EXPECT_EQ(game->timeElapsed, 0);
  untilFilled();
  EXPECT_EQ(drops(), 2 * GameControllerMilkShake::DROPSPERPOINT);
  EXPECT_EQ(spilled(), 0) << "the glass holds them all";
  frames(1);
  // Gravity is ten times the tilt: 0.9 and 0.4 become 9 and 4.
  EXPECT_NEAR(Physics2D::gravity().x, 9, 1e-4) << "then the tilt is the gravity";
  EXPECT_NEAR(Physics2D::gravity().y, 4, 1e-4);
}

TEST_F(MilkTest, UprightTheGlassKeepsItsDropsAndTheHintComesAfterFiveSecondsWithoutASpill) {
  tilt({0, -1, 0});
  untilFilled();
  seconds(4.9f);
  EXPECT_EQ(drops(), 250);
  EXPECT_EQ(spilled(), 0);
  EXPECT_EQ(hintScale(), 0);
  // 4.9 s stayed just short of the hint's 5 s; this makes 5.6 s, enough for the hand to grow to
  // its full 0.5.
  seconds(0.7f);
  EXPECT_TRUE(game->showTutorial);
  EXPECT_NEAR(hintScale(), 0.5f, 1e-4);

  tilt({-0.9f, -0.45f, 0});  // a spill sends the hint away
  for (int i = 0; i < 400 && spilled() == 0; ++i) frames(1);
  ASSERT_GT(spilled(), 0);
  frames(1);
  EXPECT_FALSE(game->showTutorial);
  seconds(0.5f);
  EXPECT_NEAR(hintScale(), 0, 1e-4);
}

TEST_F(MilkTest, OnlyDropsThatReachTheZoneAreDestroyedAndCounted) {
  untilFilled();
  MilkShakeLimits& zone = *game->limits;
  const Vec3 onTheCounter{5, -4.2f, 0};
  // A handle turns false once its object is destroyed, so it can still be asked afterwards, unlike
  // a plain pointer.
  Handle<Object> drop(instantiate(*game->liquid, onTheCounter, 0, game->liquidCloneParent.get()));
  Object* other = instantiate(*game->liquid, onTheCounter + Vec3{1, 0, 0}, 0, &game->object());
  other->setTag("Untagged");
  const int before = zone.itemsDeleted;
  frames(3);
  EXPECT_FALSE(drop) << "the drop is gone";
  EXPECT_EQ(zone.itemsDeleted, before + 1);
  EXPECT_FALSE(other->destroyRequested()) << "only colliders tagged Liquid";
}

TEST_F(MilkTest, TheCelebrationStartsOnThe91stSpilledDropAndRefillsTheGlass) {
  tilt({0, -1, 0});
  untilFilled();
  // Setting the counter leaves the glass untouched, so all 250 drops can still be expected while
  // the sound plays.
  game->limits->itemsDeleted = 90;
  frames(1);
  EXPECT_FALSE(game->finished) << "90 is not yet more than 90";
  game->limits->itemsDeleted = 91;
  frames(1);
  EXPECT_TRUE(game->finished);
  EXPECT_TRUE(game->pleasure->isPlaying());
  seconds(game->pleasure->clipLength() - 0.1f);
  EXPECT_FALSE(game->isFilling);
  EXPECT_EQ(drops(), 250);
  // Ends 0.05 s after the clip does; at two drops a frame, the limit of six leaves room for three
  // frames of the new fill.
  seconds(0.15f);
  EXPECT_TRUE(game->isFilling) << "a new fill after the happy sound";
  EXPECT_EQ(spilled(), 0);
  EXPECT_LE(drops(), 6) << "the old drops are gone";
  untilFilled();
  EXPECT_FALSE(game->finished);
  EXPECT_EQ(drops(), 250);
}

TEST_F(MilkTest, TiltingTheGlassOverSpillsMoreThan90AndTheGlassIsFilledAgain) {
  tilt({0, -1, 0});
  untilFilled();
  seconds(0.5f);
  tilt({-1, 0, 0});  // on its side
  for (int i = 0; i < 300 && !game->finished; ++i) frames(1);
  ASSERT_TRUE(game->finished) << "spilled " << spilled();
  EXPECT_GT(spilled(), 90);
  tilt({0, -1, 0});
  seconds(game->pleasure->clipLength() + 0.1f);
  EXPECT_TRUE(game->isFilling);
  untilFilled();
  EXPECT_EQ(drops(), 250);
}

TEST_F(MilkTest, LeavingRestoresTheGravityAndTheDesktopRestAndComingBackFillsAgain) {
  untilFilled();
  tilt({0.7f, 0.7f, 0});
  frames(2);
  // Makes sure the tilt had really changed the gravity; otherwise its return on leaving would
  // prove nothing.
  ASSERT_NE(Physics2D::gravity(), game->startGravity);
  leave();
  EXPECT_EQ(Physics2D::gravity(), game->startGravity) << "the other minigames' gravity";
  EXPECT_EQ(input->desktopTiltRest(), (Vec3{0, 0, -1})) << "the stand-in lies face up again";
  EXPECT_EQ(drops(), 250) << "the drops wait, hidden, for the next fill";
  frames(2);
  EXPECT_EQ(Physics2D::gravity(), game->startGravity);

  enter();
  EXPECT_EQ(input->desktopTiltRest(), game->desktopTiltRest);
  EXPECT_TRUE(game->isFilling);
  EXPECT_EQ(hintScale(), 0);
  frames(1);
  // Two drops poured on entering and two in this frame; more would mean that some of the hidden
  // 250 are still there.
  EXPECT_LE(drops(), 4) << "a fresh glass";
  untilFilled();
  EXPECT_EQ(drops(), 250);
}

}  // namespace
}  // namespace vb::test
