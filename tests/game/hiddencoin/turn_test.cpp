// The hidden coin frame by frame: a turn shows the item, hides it and holds
// the fists out; only a tap on a fist while they are out starts the reveal,
// which shows a right or a wrong guess; the odds are drawn after the tap.
#include "tests/game/hiddencoin/fixture.h"

namespace vb::test {

TEST_F(HiddenTest, ATurnShowsTheItemInOneHandHidesItAndHoldsTheFistsOut) {
  seconds(0.9f);
  EXPECT_FALSE(game->isPlaying) << "a second's pause first";
  seconds(0.15f);  // 1.05 s
  ASSERT_TRUE(game->isPlaying);
  EXPECT_EQ(animation(), "closed-hands-front");
  EXPECT_FALSE(itemShown());
  seconds(0.75f);  // 1.8 s: the hands open and the item grows in the hand it was drawn for
  EXPECT_EQ(animation(), "open-hands-front");
  ASSERT_TRUE(itemShown());
  EXPECT_EQ(itemAt(), handAt(game->itemHand));
  EXPECT_GT(itemScale(), 0);
  EXPECT_LT(itemScale(), 0.5f);
  EXPECT_EQ(item().color, (Color{1, 1, 1, 1}));
  seconds(1.4f);  // 3.2 s: it has stood there, now it shrinks away
  EXPECT_LT(itemScale(), 0.5f);
  seconds(0.5f);  // 3.7 s
  EXPECT_FALSE(itemShown());
  EXPECT_EQ(animation(), "closed-hands-front");
  seconds(0.3f);  // 4.0 s
  EXPECT_EQ(animation(), "mix-hands");
  seconds(0.85f);  // 4.85 s
  EXPECT_EQ(animation(), "back-hands");
  EXPECT_FALSE(game->waitForInput);
  seconds(0.75f);  // 5.6 s
  EXPECT_EQ(animation(), "closed-hands-front");
  EXPECT_TRUE(game->waitForInput);
}

TEST_F(HiddenTest, OnlyATapOnAFistWhileTheFistsAreOutStartsTheReveal) {
  // Before the fists are out: on a fist while the item shows, and on a fist behind her back.
  seconds(2);
  tapHand(1);
  seconds(2.6f);
  tapHand(2);
  EXPECT_FALSE(game->isRoutineRunning("showHandAnimation"));
  untilFistsOut();
  // Outside both fists: between them, above one, far below.
  const Vec2 between = (handAt(1) + handAt(2)) * 0.5f;
  for (Vec2 p : {between, handAt(2) + Vec2{0, 1.2f}, Vec2{0, -4}}) {
    tap(p);
    EXPECT_TRUE(game->waitForInput) << p.x << ", " << p.y;
    EXPECT_FALSE(game->isRoutineRunning("showHandAnimation")) << p.x << ", " << p.y;
  }
  tapHand(2);
  EXPECT_FALSE(game->waitForInput);
  EXPECT_EQ(game->playerInput, 2);
  EXPECT_EQ(animation(), "show-hand-2");
  EXPECT_TRUE(game->isRoutineRunning("showHandAnimation"));
  tapHand(1);  // a second tap during the reveal
  seconds(0.2f);
  EXPECT_EQ(game->playerInput, 2);
  tapHand(2);
  EXPECT_EQ(game->playerInput, 2);
}

TEST_F(HiddenTest, ARightGuessFlysTheItemToTheChildWithAFanfare) {
  untilFistsOut();
  tapDeciding(1, true);
  EXPECT_EQ(game->itemHand, 1);
  EXPECT_TRUE(game->trumpet->isPlaying());
  EXPECT_TRUE(game->buuble->isPlaying());
  EXPECT_EQ(animation(), "show-hand-1");
  ASSERT_TRUE(itemShown());
  EXPECT_EQ(itemAt(), handAt(1));
  EXPECT_NEAR(itemScale(), 0.5f, 1e-5);
  seconds(1.35f);
  EXPECT_EQ(itemAt(), handAt(1));
  seconds(0.45f);  // flying
  EXPECT_GT(itemScale(), 0.9f);
  EXPECT_LT(itemAt().y, handAt(1).y - 1);
  EXPECT_LT(item().color.a, 0.7f);
  seconds(0.4f);  // arrived and gone
  EXPECT_NEAR(itemAt().x, 0, 1e-3);
  EXPECT_NEAR(itemAt().y, -4.63f, 1e-3);
  EXPECT_FALSE(itemShown());
  EXPECT_EQ(animation(), "show-hand-2") << "then she opens the other hand";
  seconds(0.6f);
  EXPECT_EQ(animation(), "closed-hands-front");
  seconds(0.5f);
  EXPECT_EQ(animation(), "idle");
  EXPECT_FALSE(game->isPlaying);
  seconds(1.1f);
  EXPECT_TRUE(game->isPlaying) << "the next turn";
  EXPECT_EQ(item().color.a, 1) << "the new item is opaque again";
}

TEST_F(HiddenTest, AWrongGuessShowsTheItemInTheOtherHandAndSheGrumbles) {
  untilFistsOut();
  tapDeciding(2, false);
  EXPECT_EQ(game->itemHand, 1);
  EXPECT_EQ(animation(), "show-hand-2");
  EXPECT_FALSE(itemShown()) << "the tapped hand is empty";
  seconds(0.65f);
  EXPECT_EQ(animation(), "show-hand-1");
  ASSERT_TRUE(itemShown());
  EXPECT_EQ(itemAt(), handAt(1));
  EXPECT_NEAR(itemScale(), 0.5f, 1e-5);
  seconds(1.4f);
  EXPECT_LT(itemScale(), 0.5f);
  EXPECT_FALSE(game->angry->isPlaying());
  seconds(0.5f);
  EXPECT_FALSE(itemShown());
  EXPECT_TRUE(game->angry->isPlaying());
  EXPECT_EQ(animation(), "closed-hands-front");
  seconds(0.5f);
  EXPECT_EQ(animation(), "idle");
  EXPECT_FALSE(game->trumpet->isPlaying());
}

TEST_F(HiddenTest, TheTappedHandIsRight24TimesIn100WhicheverHandShowedTheItem) {
  untilFistsOut();
  game->Exit();  // the draws below run the reveal's first step on its own
  game->object().setActive(true);
  constexpr int kTurns = 4000;
  for (int shown = 1; shown <= 2; ++shown) {
    int right = 0;
    for (int i = 0; i < kTurns; ++i) {
      game->itemHand = shown;
      game->playerInput = 1 + i % 2;
      game->startRoutine(game->showHandAnimation(), "showHandAnimation");
      right += game->itemHand == game->playerInput ? 1 : 0;
      game->stopAllRoutines();
    }
    EXPECT_NEAR(static_cast<double>(right) / kTurns, 0.24, 0.025) << "shown in hand " << shown;
  }
}

TEST_F(HiddenTest, About26TurnsIn100UseACoin) {
  int coins = 0, turns = 0;
  for (; turns < 600; ++turns) {
    game->isPlaying = false;
    game->stopAllRoutines();
    game->startRoutine(game->play(), "play");
    frames(61);
    ASSERT_TRUE(game->isPlaying);
    for (const auto& c : game->coins) coins += c == game->actualItem ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(coins) / turns, 0.26, 0.05);
}

TEST_F(HiddenTest, AVisitLeftWithTheFistsOutStartsACleanTurn) {
  untilFistsOut();
  leave();
  EXPECT_EQ(animation(), "idle");
  seconds(1);
  enter();
  EXPECT_FALSE(game->waitForInput);
  seconds(2);  // the new turn is showing its item
  ASSERT_TRUE(game->isRoutineRunning("startAnimation"));
  tapHand(1);
  tapHand(2);
  EXPECT_FALSE(game->isRoutineRunning("showHandAnimation")) << "no reveal alongside the hiding";
  untilFistsOut();
  EXPECT_EQ(animation(), "closed-hands-front");
}

TEST_F(HiddenTest, LeavingWhileTheItemFliesComesBackWithEveryItemAtRest) {
  untilFistsOut();
  tapDeciding(2, true);
  seconds(1.6f);  // flying
  leave();
  seconds(0.1f);
  enter();
  seconds(0.5f);
  for (const auto* list : {&game->coins, &game->candys})
    for (const auto& s : *list) {
      EXPECT_FALSE(s->object().activeSelf()) << s->object().name();
      EXPECT_EQ(s->transform().localScale(), (Vec3{0.5f, 0.5f, 1})) << s->object().name();
      EXPECT_EQ(s->color, (Color{1, 1, 1, 1})) << s->object().name();
    }
}

}  // namespace vb::test
