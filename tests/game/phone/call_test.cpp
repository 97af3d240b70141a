// The toy phone: the display keeps the last ten characters, an idle phone rings
// after 8 s and rocks until answered or hung up, a call connects and ends with
// the voice, hanging up while connecting cancels the answer, the callers follow
// one shuffled order for the whole run, and leaving puts everything back.
#include <set>
#include <vector>

#include "engine/platform/settings_store.h"
#include "engine/tween/tween.h"
#include "game/model/multilanguage_manager.h"
#include "tests/game/phone/fixture.h"

namespace vb::test {
namespace {

// The Star and Hash keys show as * and #, so the twelve presses spell 123456789*0# and the last
// ten characters remain. The label and the controller's own string are checked separately, because
// one could be updated without the other.
TEST_F(PhoneTest, TheDisplayKeepsTheLastTenKeysAndOnlyInitClearsThem) {
  for (const char* k : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Star", "0", "Hash"}) key(k);
  EXPECT_EQ(shownNumber(), "3456789*0#") << "twelve keys, the first two have scrolled away";
  EXPECT_EQ(phone->displayNumberGamePhone, "3456789*0#");

  press("PhoneCanvas/PhonePanel/CallButton");
  seconds(1);
  press("PhoneCanvas/ButtonsCall/HangUp");
  EXPECT_TRUE(keypadShown());
  EXPECT_EQ(shownNumber(), "3456789*0#") << "a call leaves the number alone";

  leave();
  enter();
  EXPECT_EQ(shownNumber(), "");
  EXPECT_EQ(phone->displayNumberGamePhone, "");
}

TEST_F(PhoneTest, AnIdlePhoneRingsAfterEightSecondsAndRocksUntilAnswered) {
  // 7.9 s and then 0.2 s more put the two checks 0.1 s either side of the 8 s limit, so a frame of
  // rounding cannot decide the result.
  seconds(7.9f);
  EXPECT_TRUE(keypadShown());
  EXPECT_FALSE(callShown());
  seconds(0.2f);
  ASSERT_TRUE(callShown()) << "8 s without a touch";
  EXPECT_FALSE(keypadShown());
  EXPECT_TRUE(answerShown());
  EXPECT_FALSE(hangUpShown());
  EXPECT_EQ(playing(), phone->ringingSound);
  EXPECT_EQ(callerAnimation(), "idle");

  // Rocking between -1 and +1 degrees, on the phone and on the whole minigame, for as long as it rings.
  auto signedAngle = [](float a) { return a > 180 ? a - 360 : a; };
  // signedAngle takes 360 off a reading above 180, so 359 counts as -1. Without that, low would
  // stay at 0 and high would climb to 359.
  float low = 0, high = 0, ownLow = 0, ownHigh = 0;
  // 600 single frames, 10 s at 60 a second, are sampled one by one. A single ten-second step would
  // show just the final angle and miss both extremes.
  for (int i = 0; i < 60 * 10; ++i) {
    frames(1);
    low = std::min(low, signedAngle(phoneAngle()));
    high = std::max(high, signedAngle(phoneAngle()));
    ownLow = std::min(ownLow, signedAngle(ownAngle()));
    ownHigh = std::max(ownHigh, signedAngle(ownAngle()));
  }
  EXPECT_NEAR(low, -1, 0.05f);
  EXPECT_NEAR(high, 1, 0.05f);
  EXPECT_NEAR(ownLow, -1, 0.05f) << "the controller's object rocks too";
  EXPECT_NEAR(ownHigh, 1, 0.05f);
  EXPECT_TRUE(phone->isRocking()) << "unanswered after 10 s, still rocking";

  press("PhoneCanvas/ButtonsCalling/Answer");
  EXPECT_FALSE(phone->isRocking());
  // The comparison is with exactly zero: answering must set both transforms upright, not merely
  // stop them at the tilt they had reached.
  EXPECT_EQ(phoneAngle(), 0);
  EXPECT_EQ(ownAngle(), 0);
  EXPECT_TRUE(hangUpShown());
  EXPECT_FALSE(answerShown());
  EXPECT_EQ(callerAnimation(), "talking");
  // Answering goes straight to the voice, unlike a call the child places, which plays delaySound
  // first.
  EXPECT_EQ(playing(), phone->voiceSound);

  // The voice ends: back to the keypad, and the next ring 8 s later.
  seconds(phone->voiceSound->length() + 0.1f);
  EXPECT_TRUE(keypadShown());
  EXPECT_FALSE(callShown());
  EXPECT_FALSE(playing());
  // The wait counts from the end of the voice, 0.1 s ago by now, so this reaches 7.9 s and the
  // next step 8.2 s.
  seconds(7.8f);
  EXPECT_FALSE(callShown());
  seconds(0.3f);
  EXPECT_TRUE(answerShown()) << "it rings again";
}

TEST_F(PhoneTest, ACallConnectsAfterItsToneAndHangingUpWhileConnectingCancelsTheAnswer) {
  // The length is read from the clip, so the waits below follow the sound if it is replaced.
  const float tone = phone->delaySound->length();
  press("PhoneCanvas/PhonePanel/CallButton");
  EXPECT_TRUE(callShown());
  EXPECT_TRUE(hangUpShown());
  EXPECT_EQ(playing(), phone->delaySound);
  seconds(tone + 0.1f);
  EXPECT_EQ(playing(), phone->voiceSound) << "the call connected";
  EXPECT_EQ(callerAnimation(), "talking");
  press("PhoneCanvas/ButtonsCall/HangUp");
  EXPECT_TRUE(keypadShown());
  EXPECT_FALSE(playing());

  press("PhoneCanvas/PhonePanel/CallButton");
  seconds(1);
  press("PhoneCanvas/ButtonsCall/HangUp");
  // Together with the second before hanging up, this runs to 1 s past the moment the answer was
  // due, so a timer left running would have connected the call.
  seconds(tone);
  EXPECT_TRUE(keypadShown()) << "the pending answer was cancelled";
  EXPECT_FALSE(playing());
  // The tone's length has already passed since hanging up, so this lands 7.8 s after it and the
  // next step 8.1 s. The sum needs a tone shorter than 7.8 s.
  seconds(7.8f - tone);
  EXPECT_FALSE(callShown());
  seconds(0.3f);
  EXPECT_TRUE(answerShown()) << "the next call comes 8 s after hanging up";
}

TEST_F(PhoneTest, CallersFollowOneShuffledOrderForTheWholeRun) {
  const std::vector<int> order = phone->orderPrincess;
  ASSERT_EQ(order.size(), 3u);
  // With the size fixed at three, a set equal to {0, 1, 2} proves a permutation, since a repeated
  // caller would make the set smaller.
  EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{0, 1, 2}));
  std::vector<std::string> callers;
  for (int visit = 0; visit < 2; ++visit) {
    for (int call = 0; call < 3; ++call) {
      press("PhoneCanvas/PhonePanel/CallButton");
      // The skin is read while the call is still connecting, so the caller must be chosen on the
      // press and not when the voice starts.
      callers.push_back(callerSkin());
      press("PhoneCanvas/ButtonsCall/HangUp");
    }
    leave();
    enter();
  }
  EXPECT_EQ(phone->orderPrincess, order) << "not reshuffled on a later visit";
  // The first call shows the second entry, because the position moves on before it is used. With
  // an order of {2, 0, 1} the six calls show 0, 1, 2, 0, 1, 2.
  for (std::size_t i = 0; i < callers.size(); ++i)
    EXPECT_EQ(callers[i], phone->SKINS[static_cast<std::size_t>(order[(i + 1) % 3])]) << "call " << i;
}

TEST_F(PhoneTest, LeavingWhileItRingsLeavesThePhoneUprightAndQuiet) {
  // 0.3 s into the ringing the phone is already rocking, so leaving has a tilt and a sound to
  // undo.
  seconds(8.3f);
  ASSERT_TRUE(phone->isRocking());
  leave();
  EXPECT_FALSE(phone->isRocking());
  EXPECT_EQ(phoneAngle(), 0);
  EXPECT_EQ(ownAngle(), 0);
  EXPECT_FALSE(playing());
  // Nine seconds is longer than the idle wait, so a ring timer that outlived the visit would show
  // itself here.
  seconds(9);
  EXPECT_FALSE(phone->object().activeSelf());
  EXPECT_EQ(phoneAngle(), 0);

  enter();
  EXPECT_TRUE(keypadShown());
  EXPECT_FALSE(callShown());
  EXPECT_FALSE(answerShown());
  seconds(7.9f);
  EXPECT_FALSE(callShown()) << "the wait starts over on the new visit";
  seconds(0.2f);
  EXPECT_TRUE(callShown());
}

TEST_F(PhoneTest, TheCallerSpeaksTheChosenLanguage) {
  SettingsStore::global().useMemory();
  Model::MultilanguageManager::Init();
  ASSERT_TRUE(Model::MultilanguageManager::instance);
  Model::MultilanguageManager::instance->changeLanguage(Model::MultilanguageManager::SPA);
  // SetUp entered the phone before the language changed, so the visit is started again before
  // voiceSound is checked.
  leave();
  enter();
  EXPECT_EQ(phone->voiceSound, phone->voiceSounds[1]);
  press("PhoneCanvas/PhonePanel/CallButton");
  seconds(phone->delaySound->length() + 0.1f);
  EXPECT_EQ(playing(), phone->voiceSounds[1]);
  // The manager is shared through a static instance, so it is reset to keep this language out of
  // later tests.
  Model::MultilanguageManager::reset();
}

}  // namespace
}  // namespace vb::test
