// The bath's stand-in on stage 6: the restaurant's touch handlers carry its
// sponge (not in the first half second), and it hands back to the main stage.
#include "tests/game/restaurant/fixture.h"

namespace vb::test {
namespace {

using RC = RestaurantController;

class BathTest : public RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    bath = game->unicornBath.get();
    ASSERT_TRUE(bath);
  }
  Object& sponge() const { return *bath->sponje; }
  UnicornBath* bath = nullptr;
};

TEST_F(BathTest, TheSpongeFollowsTheFingerWithItsSoundAndTheBathHandsBack) {
  open(RC::STAGE_BATH);
  ASSERT_TRUE(onStage(RC::STAGE_BATH));
  EXPECT_TRUE(game->backgroundSquare->activeSelf());
  const Vec2 start = where(sponge());
  down({1, 1});
  EXPECT_FALSE(bath->isActive) << "the first half second takes no touch";
  EXPECT_EQ(where(sponge()), start);
  up({1, 1});

  seconds(2.1f);
  ASSERT_TRUE(bath->tutorialHand->activeSelf()) << "the hint shows the sponge";
  down({1, 1});
  EXPECT_TRUE(bath->isActive);
  EXPECT_FALSE(bath->tutorialHand->activeSelf());
  EXPECT_FALSE(bath->isRoutineRunning("tutorial"));
  EXPECT_NEAR(Vec2::distance(where(sponge()), {1, 1}), 0, 1e-3);
  EXPECT_TRUE(game->spongeSound->isPlaying());
  move({-2, 0.5f});
  EXPECT_NEAR(Vec2::distance(where(sponge()), {-2, 0.5f}), 0, 1e-3);
  up({-2, 0.5f});
  EXPECT_FALSE(bath->isActive);
  EXPECT_FALSE(game->spongeSound->isPlaying());
  EXPECT_TRUE(game->canTouch) << "the bath's touches take no station gate";

  seconds(bath->returnAfter - 2.2f - 0.5f);
  EXPECT_TRUE(onStage(RC::STAGE_BATH));
  seconds(0.7f);
  EXPECT_TRUE(onStage(RC::STAGE_MAIN));
  EXPECT_FALSE(game->backgroundSquare->activeSelf());
  EXPECT_NEAR(Vec2::distance(where(sponge()), start), 0, 1e-3);

  open(RC::STAGE_BATH);  // again: the sponge is taken at once now
  down({0, 0});
  EXPECT_TRUE(bath->isActive);
  up({0, 0});
}

}  // namespace
}  // namespace vb::test
