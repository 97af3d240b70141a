// The catching pug's rules, frame by frame: moving the pug and the hint, the
// spawn rolls, bounces, catches, lost hearts, the game over and a new game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"
#include "tests/game/catchingpug/fixture.h"

namespace vb::test {
namespace {

// Toys are thrown at chosen places and fall through the real physics into the pug's catch zone,
// the danger zone or a wall, and the tests read the score, hearts, animation and toy count that
// follow. Since the exact contact frame depends on the physics steps, they wait with until and a
// time limit. noSpawning keeps random toys from mixing with the thrown ones, while the spawn tests
// set the chance and the timer directly. Calls to goal and hurt reach a score or a number of lost
// hearts without a throw.
TEST_F(PugTest, TheFingerSlidesThePugInsideThePlayAreaAndEveryTouchDismissesTheHint) {
  noSpawning();
  seconds(3);  // 2.5 s after the start the hint shows
  EXPECT_NEAR(hintScale(), 0.5f, 1e-4);
  const float y = pugAt().y;

  down({-4, 0});
  EXPECT_FLOAT_EQ(pugAt().x, -4);
  // The pug follows the finger sideways only; its height is set by the scene.
  EXPECT_FLOAT_EQ(pugAt().y, y);
  move({5, 2});
  EXPECT_FLOAT_EQ(pugAt().x, 5);
  move({7.5f, 2});  // beyond vertexB: the pug stays where it was
  EXPECT_FLOAT_EQ(pugAt().x, 5);
  up({7.5f, 2});
  seconds(0.6f);
  EXPECT_NEAR(hintScale(), 0, 1e-4) << "the hint shrank away";
  seconds(2.5f);
  EXPECT_NEAR(hintScale(), 0.5f, 1e-4) << "and comes back 2.5 s after the finger lifted";

  tap({-7.5f, 0});  // outside the play area
  EXPECT_FLOAT_EQ(pugAt().x, 5) << "a touch outside the area does not move the pug";
  seconds(0.6f);
  EXPECT_NEAR(hintScale(), 0, 1e-4) << "but still dismisses the hint";
}

TEST_F(PugTest, EachSecondRollsForAToyAndTheThirdMissBringsOneAnyway) {
  // Toys that hang still neither fall out of play nor reach the pug, so those from earlier rolls
  // are still there to be counted.
  freezeToys();
  struct Case {
    int chance;
    int toysAfterSixRolls;
  };
  // At chance 0, rolls 1 and 2 miss and roll 3 brings a toy, then the same again, so six rolls
  // give 2 toys. At chance 100 each roll brings one. In both cases the sixth roll brings a toy,
  // which leaves the miss counter at 0.
  for (Case c : {Case{0, 2}, Case{100, 6}}) {
    game->Restart();
    game->minValueToSpawn = c.chance;
    game->timeElapsed = 0;
    // Long enough for the sixth roll and short of the seventh.
    seconds(6.2f);
    EXPECT_EQ(toys(), c.toysAfterSixRolls) << "chance " << c.chance;
    EXPECT_EQ(game->failSpawn, 0) << "chance " << c.chance;
    leave();
    // Lets the removal of the toys finish before the next case counts.
    frames(1);
  }

  // At 20 % a roll brings a toy by chance one time in five, and a third miss in a row
  // brings one anyway: a toy on about 47 rolls in 100, never more than three apart.
  enter();
  // A fixed seed makes the run of rolls the same each time.
  world.random().setSeed(8);
  int toyRolls = 0, longestGap = 0, gap = 0;
  for (int roll = 0; roll < 400; ++roll) {
    game->timeElapsed = 1;  // the next frame rolls
    frames(1);
    ++gap;
    if (toys() > 0) {
      ++toyRolls;
      longestGap = std::max(longestGap, gap);
      gap = 0;
    }
    // toys skips objects waiting to be destroyed, so clearing the holder after each roll makes the
    // next count show that roll alone.
    for (const auto& child : game->itemsParent->children()) child->destroy();
  }
  EXPECT_LE(longestGap, 3);
  EXPECT_GT(toyRolls, 150);
  EXPECT_LT(toyRolls, 225);
}

// The chance is 20 plus one for each full 5 points: 9 points give 21 and 10 give 22. At 280 points
// it is 20 + 56 = 76, and at 400 the same sum would give 100, but it stays at 76.
TEST_F(PugTest, TheSpawnChanceRisesAPointEveryFivePointsAndStopsAt76) {
  struct Case {
    int points, chance;
  };
  int scored = 0;
  for (Case c : {Case{4, 20}, Case{5, 21}, Case{9, 21}, Case{10, 22}, Case{15, 23}, Case{280, 76}, Case{400, 76}}) {
    // Points carry over between cases, so each one adds just the difference. goal takes null here
    // and scores without a toy to hold.
    for (; scored < c.points; ++scored) game->goal(nullptr);
    EXPECT_EQ(game->minValueToSpawn, c.chance) << c.points << " points";
  }
  EXPECT_EQ(score(), "Points: 400");
}

TEST_F(PugTest, ABouncingToyKeepsItsStartVerticalSpeedWithItsSidewaysSpeedAndSpinMirrored) {
  noSpawning();
  PugItem* toy = throwToy({-7.2f, 1}, {-4, 2});
  Body2D* body = toy->myRigidbody.get();
  const float spin = toy->angularVelocitySelectect;
  // The speed is the square root of 4 x 4 + 2 x 2, about 4.47, which times 360 gives a spin of
  // about -1610.
  EXPECT_NEAR(spin, -std::sqrt(20.0f) * 360, 0.1f) << "speed x 360, negative when thrown left";
  // The toy starts with a sideways speed of -4, so a positive one means that it has met the wall
  // and turned.
  ASSERT_TRUE(until([&] { return body->velocity().x > 0; }, 1)) << "the toy never reached the left wall";
  EXPECT_FLOAT_EQ(body->velocity().x, 4);
  EXPECT_GT(body->velocity().y, 2 - 0.2f);  // the start speed again, less at most a frame of gravity
  EXPECT_LE(body->velocity().y, 2);
  EXPECT_FLOAT_EQ(toy->angularVelocitySelectect, -spin);
  EXPECT_NEAR(body->angularVelocity(), -spin, 1);
}

TEST_F(PugTest, ACaughtToyScoresAndThePugShowsItThenLetsItGo) {
  noSpawning();
  PugItem* toy = throwToy(overThePug());
  ASSERT_FALSE(toy->isKilling);
  ASSERT_TRUE(until([&] { return game->points == 1; }, 2)) << "the toy never reached the pug";
  EXPECT_EQ(score(), "Points: 1");
  EXPECT_EQ(pugAnimation(), "catched");
  EXPECT_EQ(game->itemOnHands.get(), toy);
  // From here the toy is out of play: without its tag, static and a trigger, it should not score
  // again or cost a heart, though it stays visible.
  EXPECT_TRUE(toy->isKilling);
  EXPECT_EQ(toy->object().tag(), "Untagged");
  EXPECT_EQ(toy->myRigidbody->bodyType, BodyType::Static);
  EXPECT_TRUE(toy->myCollider->isTrigger);
  EXPECT_EQ(heartsLost(), 0);

  down({3, 0});  // the pug carries the toy along
  // The held toy is moved to the catch area during a frame, not by the touch itself.
  frames(1);
  EXPECT_EQ(toy->transform().position().xy(), game->pugCatchArea->transform().position().xy());
  EXPECT_FLOAT_EQ(toy->transform().position().x, 3);
  up({3, 0});

  seconds(0.8f);  // 0.75 s after the catch
  EXPECT_EQ(pugAnimation(), "idle");
  seconds(0.3f);
  EXPECT_EQ(toys(), 0) << "the toy shrank away";
  EXPECT_EQ(game->itemOnHands.get(), nullptr);
}

TEST_F(PugTest, ASecondCatchWhileThePugShowsTheFirstShrinksTheFirstAtOnce) {
  noSpawning();
  PugItem* first = throwToy(overThePug());
  ASSERT_TRUE(until([&] { return game->points == 1; }, 2));
  // A handle turns null once its object is destroyed, so it can still be tested after the toy has
  // gone, when the plain pointer would dangle.
  Handle<Object> firstObject(&first->object());
  throwToy(pugAt() + Vec2{0, 2.9f});  // inside the catch zone already
  ASSERT_TRUE(until([&] { return game->points == 2; }, 0.2f));
  // Two frames are enough for the shrinking to show and too few for it to finish.
  frames(2);
  EXPECT_LT(firstObject->transform().localScale().x, 0.9f) << "the first toy is shrinking";
  seconds(0.25f);
  EXPECT_FALSE(firstObject) << "and is gone within 0.2 s";
  // The second toy is still being shown, since less than 0.75 s has passed since its catch.
  EXPECT_EQ(toys(), 1);
}

TEST_F(PugTest, ToysInTheDangerZoneCostHeartsAndTheThirdEndsTheGameUntilPlayAgain) {
  noSpawning();
  game->goal(nullptr);  // one point to show on the panel
  PugItem* lost = throwToy({-5, -2});
  ASSERT_TRUE(until([&] { return heartsLost() == 1; }, 2)) << "the toy never reached the danger zone";
  EXPECT_TRUE(lost->isKilling);
  EXPECT_EQ(lost->myRigidbody->bodyType, BodyType::Static);
  // Taken while the toy still exists; the check after the fade needs something that can report it
  // gone.
  Handle<Object> fading(&lost->object());
  seconds(0.5f);
  EXPECT_GT(lost->mySprite->color.a, 0.05f) << "it fades over 1 s";
  EXPECT_LT(lost->mySprite->color.a, 0.95f);
  seconds(0.6f);
  EXPECT_FALSE(fading) << "and is removed";

  throwToy({-5, -2});
  ASSERT_TRUE(until([&] { return heartsLost() == 2; }, 2));
  throwToy({4, 2}, {0, 0});  // still in the air when the game ends
  throwToy({-5, -2});
  ASSERT_TRUE(until([&] { return heartsLost() == 3; }, 2));
  EXPECT_FALSE(game->isPlaying);
  // Gives the toys marked for removal at the game over a frame to leave the holder.
  frames(1);
  EXPECT_EQ(toys(), 0) << "every toy is removed";
  EXPECT_TRUE(game->gameOver->activeSelf());
  EXPECT_EQ(game->gameOverText->text, "Points: \n1");
  seconds(1.05f);
  EXPECT_NEAR(game->gameOver->transform().localScale().x, 1, 1e-4);
  EXPECT_EQ(game->fade->color, Tools::hexToColor("#00000080"));

  // At chance 100 with the timer at 0, a running game would bring toys within these 3 seconds, so
  // an empty holder shows that rolling has stopped.
  game->minValueToSpawn = 100;
  game->timeElapsed = 0;
  seconds(3);
  EXPECT_EQ(toys(), 0) << "no toys come during the game over";
  // This point is inside the play area, so it is the game over that keeps the pug at 0.
  tap({-3, 0});
  EXPECT_FLOAT_EQ(pugAt().x, 0) << "nor does the pug move";

  game->playAgain();
  EXPECT_TRUE(game->isPlaying);
  EXPECT_EQ(heartsLost(), 0);
  EXPECT_EQ(game->heartIndex, 0);
  // Starting again puts the chance back to 20, over the 100 set above.
  EXPECT_EQ(game->minValueToSpawn, 20);
  EXPECT_EQ(score(), "Points: 0");
  seconds(0.15f);
  EXPECT_FALSE(game->gameOver->activeSelf());
  EXPECT_EQ(game->fade->color, Tools::hexToColor("#00000000"));
  game->minValueToSpawn = 100;
  seconds(1.1f);
  EXPECT_GE(toys(), 1) << "toys come again";
}

TEST_F(PugTest, TwoToysLostInTheSameStepOnTheLastHeartEndTheGameOnce) {
  noSpawning();
  // Two hearts go by direct calls, so that the next loss is the last one.
  game->hurt();
  game->hurt();
  ASSERT_EQ(game->heartIndex, 2);
  // Side by side, already inside the danger zone: both enter it in the next step.
  throwToy({-2, -4.3f});
  throwToy({2, -4.3f});
  frames(3);
  EXPECT_FALSE(game->isPlaying);
  // The index stops at 3 although two toys were lost, so the second loss does not reach for a
  // fourth heart.
  EXPECT_EQ(game->heartIndex, 3) << "the second loss finds the game over";
  EXPECT_EQ(heartsLost(), 3);
  // The message is built only when the check fails, and then there is a first line to show.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  game->hurt();  // and any later one changes nothing
  EXPECT_EQ(game->heartIndex, 3);
}

TEST_F(PugTest, ATriggerTaggedCarrierItemSendsThePugBackToIdleAndLetsGoOfItsToy) {
  noSpawning();
  PugItem* toy = throwToy(overThePug());
  ASSERT_TRUE(until([&] { return game->points == 1; }, 2));
  Handle<Object> held(&toy->object());
  Object* carrier = world.createObject("Carrier", &game->object());
  carrier->setTag("CarrierItem");
  // Stands well to the pug's left, so that the toy dropped on it does not reach the catch zone.
  carrier->transform().setPosition(Vec3{-5, 0, 0});
  carrier->addComponent<BoxCollider2D>()->isTrigger = true;
  throwToy({-5, 1.1f});
  // The limit of 0.4 s is shorter than the 0.75 s after which the pug goes idle by itself, so the
  // carrier must be the cause.
  ASSERT_TRUE(until([&] { return pugAnimation() == "idle"; }, 0.4f)) << "the passing toy met the carrier";
  // At most about 0.65 s after the catch, still too early for the ordinary release of the held
  // toy.
  seconds(0.25f);
  EXPECT_FALSE(held) << "the held toy was let go";
}

TEST_F(PugTest, LeavingRemovesTheToysAndComingBackStartsANewGame) {
  game->minValueToSpawn = 100;
  seconds(2.1f);
  game->hurt();
  game->goal(nullptr);
  ASSERT_GE(toys(), 1);
  leave();
  frames(1);
  // Counts children directly, including any still waiting to be destroyed, which is why a frame
  // runs first.
  EXPECT_EQ(game->itemsParent->childCount(), 0u);
  EXPECT_FALSE(game->object().activeSelf());
  EXPECT_FALSE(game->touchHandler()->isActive());

  enter();
  EXPECT_EQ(score(), "Points: 0");
  EXPECT_EQ(heartsLost(), 0);
  EXPECT_TRUE(game->isPlaying);
  EXPECT_FALSE(game->gameOver->activeSelf());
  EXPECT_FLOAT_EQ(pugAt().x, 0);
}

}  // namespace
}  // namespace vb::test
