// Serving on the main stage: while a dish waits only the dish can be tapped;
// the tap carries it to the unicorn, whose reaction depends on the dish and on
// how much went into it; then the main stage is as it was.
#include <functional>

#include "tests/game/restaurant/fixture.h"

namespace vb::test {
namespace {

using RC = RestaurantController;

class ServingTest : public RestaurantTest {};

TEST_F(ServingTest, TheUnicornReactsToTheDishAndToHowMuchWentIntoIt) {
  struct Case {
    const char* what;
    std::function<void()> cook;
    const char* first;       // the animation while it eats or drinks
    const char* reaction;    // a second later
    AudioClipRef RC::*clip;  // heard with the reaction; null: no sound of its own
    bool hintAgain;
  };
  const Case cases[] = {
      {"an ice cream", [this] { iceCream(2); }, "eating", "happy", &RC::happyUnicorn, true},
      {"a hamburger of 5",
       [this] {
         hamburger({1, 2, 3, 4, 5});
       },
       "eating", "happy", &RC::happyUnicorn, true},
      {"a hamburger of 6",
       [this] {
         hamburger({1, 2, 3, 4, 0, 5});
       },
       "eating", "full", &RC::audioClipUnicornFull, true},
      {"3 pancakes", [this] { pancakes(3); }, "eating", "happy", &RC::happyUnicorn, true},
      {"4 pancakes", [this] { pancakes(4); }, "eating", "full", nullptr, true},
      {"a soda", [this] { soda(1); }, "drinking", "happy", &RC::happyUnicorn, false},
  };
  for (const Case& c : cases) {
    leave();
    enter();
    c.cook();
    ASSERT_TRUE(onStage(RC::STAGE_MAIN)) << c.what;
    EXPECT_FALSE(game->buttons->activeSelf()) << c.what << ": the menu waits";
    EXPECT_FALSE(game->clothes->activeSelf()) << c.what;
    EXPECT_FALSE(unicornCollider()) << c.what;
    tap(where(at("MainStage/DressSpots/EyesSpot")));  // the unicorn is not the dish
    EXPECT_TRUE(game->canTouch) << c.what;

    Object& dish = game->finalItem ? *game->finalItem : *game->glass;
    tap(where(dish) + Vec2{0, 0.6f});
    EXPECT_FALSE(game->canTouch) << c.what;
    seconds(0.6f);
    EXPECT_EQ(unicornAnimation(), c.first) << c.what;
    if (&dish != game->glass.get()) {
      EXPECT_FALSE(game->finalItem) << c.what << ": eaten";
    }
    const AudioClipRef eatingClip = lastClip();
    seconds(c.first == std::string("drinking") ? 0.9f : 1.0f);
    EXPECT_EQ(unicornAnimation(), c.reaction) << c.what;
    EXPECT_EQ(lastClip(), c.clip ? game->*c.clip : eatingClip) << c.what;
    seconds(3.5f);
    EXPECT_EQ(unicornAnimation(), "idle") << c.what;
    EXPECT_TRUE(onStage(RC::STAGE_MAIN)) << c.what;
    EXPECT_TRUE(game->buttons->activeSelf()) << c.what << ": ready for the next dish";
    EXPECT_TRUE(game->clothes->activeSelf()) << c.what;
    EXPECT_TRUE(unicornCollider()) << c.what;
    EXPECT_TRUE(game->canTouch) << c.what;
    EXPECT_EQ(game->itemCounter, 0) << c.what;
    EXPECT_EQ(game->isRoutineRunning("showHandTutorial"), c.hintAgain) << c.what;
  }
  EXPECT_EQ(game->glass->parent(), &stage(RC::STAGE_SODA)) << "the glass goes back to its fountain";
  EXPECT_FALSE(game->boxCollider2DGlasses->enabled());
}

TEST_F(ServingTest, TheHintHandShowsAfterFourIdleSecondsOnTheDishWaiting) {
  iceCream();
  ASSERT_TRUE(game->finalItem);
  SkeletonAnimation& hand = *game->hand;
  seconds(3.6f);
  EXPECT_FALSE(hand.object().activeSelf());
  seconds(0.3f);
  ASSERT_TRUE(hand.object().activeSelf());
  EXPECT_EQ(hand.currentAnimation(0), "touch-animation");
  EXPECT_NEAR(Vec2::distance(where(hand.object()), where(*game->handPositions[5])), 0, 1e-3);
  serve();
  EXPECT_NEAR(Vec2::distance(where(hand.object()), where(*game->handPositions[0])), 0, 1e-3);
}

TEST_F(ServingTest, TheUnicornTakesTouchesAgainAfterEveryInit) {
  soda();
  ASSERT_FALSE(unicornCollider());
  leave();  // while the glass waits
  EXPECT_EQ(game->glass->parent(), &stage(RC::STAGE_SODA));
  enter();
  EXPECT_TRUE(unicornCollider());
  EXPECT_FALSE(game->boxCollider2DGlasses->enabled());
  EXPECT_TRUE(game->buttons->activeSelf());
  EXPECT_NEAR(Vec2::distance(where(*game->glass), game->originSoda), 0, 1e-4);
}

}  // namespace
}  // namespace vb::test
