// The eater ball's guards: a food on its way into the mouth cannot be fed
// twice, and leaving and coming back starts clean.
#include "tests/game/eaterball/fixture.h"

namespace vb::test {
namespace {

TEST_F(EaterTest, FoodOnItsWayIntoTheMouthCannotBeTakenAgain) {
  feed();
  frames(2);  // still shrinking towards the mouth point, and still under a finger
  ASSERT_TRUE(food().activeSelf());
  ASSERT_GT(foodScale().x, 0.3f);
  down(foodPosition());
  EXPECT_FALSE(game->isTouchingFood);
  game->itemTouched();
  EXPECT_FALSE(game->isTouchingFood);
  up(mouth());
  seconds(2.2f);
  EXPECT_EQ(game->foodEaten, 1) << "one food, counted once";
  EXPECT_NEAR(jellyScale(), 1.1f, 1e-4);
  EXPECT_EQ(foodsShown(), 1);
}

TEST_F(EaterTest, ExitAndInitClearTheHoldAndTheHint) {
  down(foodPosition());
  ASSERT_TRUE(game->isTouchingFood);
  game->Exit();
  EXPECT_FALSE(game->object().activeSelf());
  EXPECT_FALSE(game->isTouchingFood);
  game->Init();
  seconds(0.3f);
  EXPECT_FALSE(game->isTouchingFood);
  up(mouth());  // the finger from before lifts over the mouth: not a feed
  seconds(0.3f);
  EXPECT_EQ(game->foodEaten, 0);
  EXPECT_EQ(jellyAnimation(), "idle");

  game->Restart();  // while playing: one hint, not two running side by side
  seconds(5.8f);    // the ghost hand is carrying the hint food
  ASSERT_TRUE(game->followHand);
  game->Exit();
  EXPECT_FALSE(game->followHand);
  game->Init();
  EXPECT_FALSE(game->followHand);
  EXPECT_FALSE(game->tutorialHand->activeSelf());
  for (const auto& copy : game->tutorialFood->children()) EXPECT_FALSE(copy->activeSelf()) << copy->name();
}

TEST_F(EaterTest, LeavingWhileAFoodIsEatenOrTheJellyBurstsComesBackWhole) {
  struct Case {
    const char* what;
    int foodsBefore;   // foods eaten before the one that is being eaten when leaving
    float leaveAfter;  // seconds after the last release
    float awayFor;     // seconds hidden
  };
  // Tweens go on while the minigame is hidden: the shrink ends while away, the re-form after coming back.
  const Case cases[] = {{"while a food shrinks", 0, 0.05f, 1}, {"while the jelly re-forms", 4, 3.2f, 0.1f}};
  for (const Case& c : cases) {
    game->Init();
    seconds(0.3f);
    for (int i = 0; i < c.foodsBefore; ++i) {
      feed();
      seconds(2.2f);
    }
    feed();
    seconds(c.leaveAfter);
    game->Exit();
    seconds(c.awayFor);
    game->Init();
    seconds(0.3f);
    for (std::size_t i = 0; i < game->foodItems.size(); ++i) {
      Vec3 s = game->foodItems[i]->transform().localScale();
      EXPECT_NEAR(s.x, game->originalScales[i].x, 1e-4) << c.what << ", food " << i;
      EXPECT_NEAR(s.y, game->originalScales[i].y, 1e-4) << c.what << ", food " << i;
    }
    EXPECT_EQ(foodsShown(), 1) << c.what;
    EXPECT_NEAR(jellyScale(), game->startJellyScale.x, 1e-5) << c.what;
    EXPECT_EQ(game->jellyParticles->transform().localScale().x, 0) << c.what;
    EXPECT_TRUE(game->canShowNewFood) << c.what;
  }
}

}  // namespace
}  // namespace vb::test
