// The eater ball's ghost hand: it shows the drag after 5 idle seconds, repeats
// while nothing happens, and a touch on the food sends it away.
#include "tests/game/eaterball/fixture.h"

namespace vb::test {
namespace {

class EaterHintTest : public EaterTest {
 protected:
  Object* copy() const { return game->tutorialFood->child(static_cast<std::size_t>(game->foodIndexActive)); }
  float handAlpha() const { return game->hand->color.a; }
};

// Init was 0.3 s before each test starts.
TEST_F(EaterHintTest, GhostHandCarriesAHintFoodIntoTheMouthAndComesBackWhileIdle) {
  seconds(4.6f);  // 4.9 s idle
  EXPECT_FALSE(game->tutorialHand->activeSelf());
  EXPECT_FALSE(copy()->activeSelf());

  seconds(0.3f);  // 5.2 s: the hint food sits on the food, half see-through; the hand fades in
  ASSERT_TRUE(copy()->activeSelf());
  EXPECT_EQ(game->actualTutoFood.get(), copy());
  EXPECT_NEAR(copy()->getComponent<SpriteRenderer>()->color.a, 128 / 255.0f, 1e-3);
  EXPECT_NEAR(copy()->transform().position().x, foodPosition().x, 1e-4);
  EXPECT_NEAR(copy()->transform().position().y, foodPosition().y, 1e-4);
  EXPECT_TRUE(game->tutorialHand->activeSelf());
  EXPECT_GT(handAlpha(), 0);
  EXPECT_LT(handAlpha(), 1);

  seconds(0.6f);  // 5.8 s: the hint food rides on the fingertip as the hand goes up
  EXPECT_TRUE(game->followHand);
  EXPECT_NEAR(handAlpha(), 1, 1e-4);
  EXPECT_GT(copy()->transform().position().y, foodPosition().y + 0.5f);
  seconds(0.4f);  // 6.2 s: the hand has stopped at the top
  Vec3 finger = game->fingerPosition->transform().position();
  EXPECT_NEAR(copy()->transform().position().x, finger.x, 1e-4);
  EXPECT_NEAR(copy()->transform().position().y, finger.y, 1e-4);
  EXPECT_GT(finger.y, foodPosition().y);

  seconds(0.7f);  // 6.9 s: dismissed; the hint food shrank into the mouth and the hand faded
  EXPECT_FALSE(game->followHand);
  EXPECT_NEAR(copy()->transform().localScale().x, 0, 1e-4);
  EXPECT_NEAR(copy()->transform().position().x, mouth().x, 1e-3);
  EXPECT_NEAR(copy()->transform().position().y, mouth().y, 1e-3);
  EXPECT_NEAR(handAlpha(), 0, 1e-4);
  EXPECT_NEAR(game->tutorialHand->transform().localScale().x, 1.5f, 1e-4);

  seconds(5.7f);  // 12.6 s: again
  EXPECT_TRUE(game->followHand);
  EXPECT_GT(copy()->transform().localScale().x, 0.5f);

  down(foodPosition());  // taking the food sends the hint away at once
  EXPECT_FALSE(game->followHand);
  up(foodPosition());
  seconds(4.8f);  // the idle wait starts again from the release
  EXPECT_FALSE(game->followHand);
  EXPECT_NEAR(handAlpha(), 0, 1e-4);
  seconds(0.8f);
  EXPECT_TRUE(game->followHand);
}

}  // namespace
}  // namespace vb::test
