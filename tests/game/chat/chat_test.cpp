// The chat: the prince greets 0.6 s after opening and answers 3.1 s after a
// send; older bubbles move up by 2.3 and the chat keeps the newest; quick sends
// never leave bubbles on top of each other; more than two bubbles counted means
// no new bubble, but the emoji's effect plays; the pages wrap both ways; and
// leaving takes everything away.
#include <algorithm>
#include <cmath>

#include "tests/game/chat/fixture.h"

namespace vb::test {
namespace {

TEST_F(ChatTest, ThePrinceGreetsAfterSixTenthsAndAnswersThreePointOneAfterASend) {
  seconds(0.55f);
  EXPECT_TRUE(bubbles().empty());
  seconds(0.1f);
  ASSERT_EQ(bubbles().size(), 1u) << "the greeting at 0.6 s";
  EXPECT_TRUE(isPrince(bubbles()[0]));

  seconds(0.5f);
  send(0);
  ASSERT_EQ(bubbles().size(), 2u);
  EXPECT_FALSE(isPrince(bubbles()[1])) << "the child's bubble, newest last";
  seconds(3.05f);
  EXPECT_EQ(bubbles().size(), 2u) << "no answer before 3.1 s";
  seconds(0.1f);
  ASSERT_EQ(bubbles().size(), 2u) << "the answer came and the oldest bubble went";
  EXPECT_TRUE(isPrince(bubbles()[1]));
  EXPECT_FALSE(chat->isRoutineRunning("Contestando"));
  EXPECT_TRUE(chat->PoderMandarMensaje);
}

TEST_F(ChatTest, FiveSendsAreEachAnsweredWithBubblesStackedUpwards) {
  seconds(1);
  for (int id : {0, 3, 6, 9, 1}) {
    send(id);
    seconds(3.5f);
    std::vector<Object*> shown = bubbles();
    ASSERT_GE(shown.size(), 2u);
    ASSERT_LE(shown.size(), 3u);
    EXPECT_TRUE(isPrince(shown.back())) << "answered";
    EXPECT_FALSE(isPrince(shown[shown.size() - 2])) << "above the child's bubble";
    // Newest at the bottom; each older one 2.3 higher.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
      EXPECT_NEAR(shown[i]->transform().position().y - shown[i + 1]->transform().position().y, 2.3f, 0.01f);
    auto* message = shown[shown.size() - 2]->getComponent<Message>();
    ASSERT_TRUE(message && message->skeletonAnimation);
    EXPECT_EQ(message->skeletonAnimation->currentAnimation(0), "idle") << "after one cycle of \"accion\"";
  }
}

TEST_F(ChatTest, QuickSendsNeverLeaveBubblesOnTopOfEachOther) {
  seconds(1);
  // Three sends in one frame: every bubble moves from where its last move was heading.
  send(0);
  send(1);
  send(2);
  seconds(0.5f);
  std::vector<Object*> shown = bubbles();
  ASSERT_GE(shown.size(), 2u);
  for (std::size_t i = 0; i + 1 < shown.size(); ++i)
    EXPECT_NEAR(shown[i]->transform().position().y - shown[i + 1]->transform().position().y, 2.3f, 0.01f)
        << "bubbles " << i << " and " << i + 1;

  // One bubble moved twice, the second move 0.03 s into the first.
  auto* message = shown.back()->getComponent<Message>();
  const float y = message->transform().position().y;
  message->moveBy(chat->Suma, 0.08f);
  seconds(0.03f);
  message->moveBy(chat->Suma, 0.08f);
  seconds(0.2f);
  EXPECT_NEAR(message->transform().position().y, y + 4.6f, 0.001f);
}

TEST_F(ChatTest, WithMoreThanTwoBubblesCountedTheCameraFlashesWithoutABubble) {
  seconds(1);
  ASSERT_EQ(bubbles().size(), 1u);
  send(8);
  EXPECT_TRUE(flashShown());
  EXPECT_EQ(bubbles().size(), 2u);
  frames(2);
  send(8);
  EXPECT_TRUE(flashShown());
  EXPECT_EQ(bubbles().size(), 3u) << "two counted: one more";
  // The next physics step counts three (and trims the oldest).
  for (int i = 0; i < 3 && chat->lista <= 2; ++i) frames(1);
  const std::size_t before = chat->WrapperMessages->childCount();
  ASSERT_GT(chat->lista, 2);
  send(8);
  EXPECT_TRUE(flashShown()) << "a flash each time";
  EXPECT_EQ(chat->WrapperMessages->childCount(), before) << "but no bubble";
  seconds(0.3f);
  EXPECT_FALSE(flashShown()) << "the flash goes after 0.25 s";
}

TEST_F(ChatTest, EachEffectComesFromItsEmojis) {
  struct Case {
    int id;
    int kisses, hearts, balloons;
    bool flash;
  };
  for (Case c : {Case{0, 0, 0, 0, false}, Case{4, 5, 0, 0, false}, Case{11, 5, 0, 0, false}, Case{5, 0, 12, 0, false},
                 Case{7, 0, 12, 0, false}, Case{8, 0, 0, 0, true}, Case{10, 0, 0, 8, false}}) {
    leave();
    enter();
    seconds(1);
    send(c.id);
    EXPECT_EQ(flashShown(), c.flash) << "emoji " << c.id;
    seconds(0.9f);
    EXPECT_EQ(kissesShown(), c.kisses) << "emoji " << c.id;
    seconds(1.1f);  // every heart and balloon is out (at most 0.15 s apart) and none has risen away
    EXPECT_EQ(Heart::quantity, c.hearts) << "emoji " << c.id;
    EXPECT_EQ(Balloon::quantity, c.balloons) << "emoji " << c.id;
  }
}

TEST_F(ChatTest, NoHeartsFromFortyEightAliveNorBalloonsFromTwentyFour) {
  Object* model = &chat->modelHeart->object();
  for (int i = 0; i < 48; ++i) instantiate(*model, {0, -20, 0}, 0, chat->parentDestructible.get());
  frames(1);
  ASSERT_EQ(Heart::quantity, 48);
  send(5);
  seconds(1);
  EXPECT_EQ(Heart::quantity, 48 - 0) << "no new heart";

  Object* balloon = &chat->modelBalloon->object();
  for (int i = 0; i < 24; ++i) instantiate(*balloon, {0, -20, 0}, 0, chat->parentDestructible.get());
  frames(1);
  ASSERT_EQ(Balloon::quantity, 24);
  send(10);
  seconds(1);
  EXPECT_EQ(Balloon::quantity, 24);
}

TEST_F(ChatTest, ThePageArrowsWrapBothWaysAndPopTheButtonsBackToTheirSize) {
  EXPECT_EQ(chat->nextCounter, 0);
  const float full = at("Keyboard/Page1/Emoji1").transform().localScale().x;
  for (int expected : {1, 2, 0}) {
    press("Keyboard/Right");
    EXPECT_EQ(chat->nextCounter, expected);
    for (int page = 0; page < 3; ++page) EXPECT_EQ(chat->emojiBlocks[page]->activeSelf(), page == expected);
  }
  for (int expected : {2, 1, 0}) {
    press("Keyboard/Left");
    EXPECT_EQ(chat->nextCounter, expected);
  }
  EXPECT_NEAR(chat->buttonLeft->transform().localScale().x, 0.4f, 0.001f) << "the arrow pops";
  // Two presses 0.05 s apart: the second pop-in starts from half grown, and still ends at full size.
  press("Keyboard/Right");
  seconds(0.05f);
  press("Keyboard/Right");
  press("Keyboard/Left");
  seconds(0.5f);
  EXPECT_FLOAT_EQ(at("Keyboard/Page1/Emoji1").transform().localScale().x, full);
  EXPECT_NEAR(chat->buttonLeft->transform().localScale().x, 0.6f, 0.01f);
}

TEST_F(ChatTest, LeavingTakesEverythingAwayAndTheNextVisitStartsEmpty) {
  seconds(1);
  send(5);
  send(10);
  send(4);
  seconds(0.8f);
  ASSERT_GT(Heart::quantity, 0);
  ASSERT_GT(Balloon::quantity, 0);
  ASSERT_GT(kissesShown(), 0);
  leave();
  frames(1);
  EXPECT_EQ(chat->parentDestructible->childCount(), 0u);
  EXPECT_EQ(Heart::quantity, 0) << "hearts destroyed on Exit leave the count";
  EXPECT_EQ(Balloon::quantity, 0) << "and so do balloons";
  EXPECT_EQ(kissesShown(), 0);
  EXPECT_FALSE(chat->isRoutineRunning("playAudioPrincess"));

  enter();
  frames(1);
  EXPECT_TRUE(bubbles().empty()) << "the chat starts empty";
  EXPECT_EQ(chat->nextCounter, 0);
  seconds(0.55f);
  EXPECT_TRUE(bubbles().empty());
  seconds(0.1f);
  ASSERT_EQ(bubbles().size(), 1u) << "and the prince greets after 0.6 s";
  EXPECT_TRUE(isPrince(bubbles()[0]));
  send(5);
  seconds(2);
  EXPECT_EQ(Heart::quantity, 12) << "hearts come again on later visits";
}

TEST_F(ChatTest, TheVoicesChatterInTurns) {
  AudioSource* princess = chat->audioSourcePrincess.get();
  AudioSource* prince = chat->audioSourcePrince.get();
  int princessPlays = 0, princePlays = 0;
  bool princessWas = false, princeWas = false;
  for (int i = 0; i < 60 * 30; ++i) {
    frames(1);
    if (princess->isPlaying() && !princessWas) ++princessPlays;
    if (prince->isPlaying() && !princeWas) ++princePlays;
    princessWas = princess->isPlaying();
    princeWas = prince->isPlaying();
  }
  // Each waits 1.2 to 7.2 s after the other: in 30 s at least two turns each, at most thirteen.
  EXPECT_GE(princessPlays, 2);
  EXPECT_GE(princePlays, 2);
  EXPECT_LE(princessPlays + princePlays, 26);
  EXPECT_LE(std::abs(princessPlays - princePlays), 1) << "they take turns";
}

}  // namespace
}  // namespace vb::test
