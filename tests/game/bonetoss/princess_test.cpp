// The princess frame by frame: her greeting, a reaction to each kind of hit with
// its voice, falling asleep when left alone, laughing when tapped, and leaving.
#include <map>

#include "tests/game/bonetoss/fixture.h"

namespace vb::test {
namespace {

// The waits add up to 2.05, 7.9 and 8.05 s, which places one check just before and one just after
// the 8 s mark. The greeting counts towards that time.
TEST_F(BoneTossTest, SheGreetsThenIdlesAndFallsAsleepAfter8SecondsAlone) {
  EXPECT_EQ(princess(), "saying-hi");
  EXPECT_FALSE(snoring());
  seconds(2.05f);
  EXPECT_EQ(princess(), "idle");
  seconds(5.85f);  // 7.9 s in
  EXPECT_EQ(princess(), "idle");
  EXPECT_FALSE(snoring());
  seconds(0.15f);
  EXPECT_EQ(princess(), "sleeping");
  EXPECT_TRUE(snoring());
  EXPECT_TRUE(game->audioSourceSnore->isPlaying()) << "the snore loops while shown";
}

TEST_F(BoneTossTest, EveryHitPostponesHerSleepTo8SecondsAfterIt) {
  // The hit comes 6 s in, so a countdown that was not restarted would put her to sleep 2 s later.
  // Restarted, it keeps her awake at 13.9 s and lets her sleep at 14.05 s.
  seconds(6);
  game->playAnimation(Item::HIT_OTHER);
  seconds(7.9f);
  EXPECT_FALSE(snoring());
  EXPECT_NE(princess(), "sleeping");
  seconds(0.15f);
  EXPECT_TRUE(snoring());
  // Waking by a hit must stop the snoring within the call itself, as no frame runs before the
  // checks, and it starts a full 8 s again.
  game->playAnimation(Item::HIT_BOMB);  // a hit wakes her
  EXPECT_FALSE(snoring());
  EXPECT_EQ(princess(), "surprised");
  seconds(7.9f);
  EXPECT_FALSE(snoring());
  seconds(0.15f);
  EXPECT_TRUE(snoring());
}

// One row of the table below: the hit passed to playAnimation and what she may answer with. The
// sign of voiceAt selects the check: zero for a voice at once, positive for a delayed one,
// negative for silence.
struct Reaction {
  int type;
  std::vector<std::string> animations;  // any one of them
  float voiceAt;                        // seconds after the hit; < 0: none
};

class ReactionTest : public BoneTossTest, public ::testing::WithParamInterface<Reaction> {};

// Six rounds give the random choice among the happy animations several chances to show a wrong
// one. Each round ends back in idle, so the next starts from the same state.
TEST_P(ReactionTest, EachKindOfHitHasItsAnimationAndVoice) {
  const Reaction r = GetParam();
  seconds(2.1f);  // past the greeting
  AudioSource& voice = *game->audioSource;
  for (int round = 0; round < 6; ++round) {  // the happy ones are drawn at random
    // A voice left over from the round before would make the checks of isPlaying meaningless.
    voice.stop();
    game->playAnimation(r.type);
    std::string now = princess();
    EXPECT_NE(std::find(r.animations.begin(), r.animations.end(), now), r.animations.end()) << now;
    if (r.voiceAt == 0) {
      // The happy voices depend on the animation drawn, so they are looked up by its name. An
      // animation missing from this map makes at() throw, which ends the test.
      static const std::map<std::string, std::string> voices = {
          {"hearths", "hearts"}, {"bling", "yay"}, {"leafing", "laugh"}};
      ASSERT_TRUE(voice.clip);
      EXPECT_EQ(voice.clip->name(), voices.at(now)) << "the voice of " << now;
    } else if (r.voiceAt > 0) {
      EXPECT_FALSE(voice.isPlaying());
      // The added 0.02 s is a little more than one frame of 1/60 s, so a voice due at 0.25 s has
      // started by the time it is checked.
      seconds(r.voiceAt + 0.02f);
      ASSERT_TRUE(voice.isPlaying());
      EXPECT_EQ(voice.clip->name(), "oh");
    } else {
      EXPECT_FALSE(voice.isPlaying());
    }
    // For a type without an animation the six rounds last 2.1 + 6 x 1.1 = 8.7 s. She is still
    // expected to be idle then, so even such a hit has to postpone her sleep.
    seconds(1.1f);
    EXPECT_EQ(princess(), "idle") << "back to idle after a second";
  }
}

INSTANTIATE_TEST_SUITE_P(Hits, ReactionTest,
                         ::testing::Values(Reaction{ElementoAleatorioSprite::HIT_BOMB, {"surprised"}, 0.25f},
                                           Reaction{ElementoAleatorioSprite::HIT_SPECIAL, {"awesomed"}, 0.25f},
                                           Reaction{
                                               ElementoAleatorioSprite::HIT_OTHER, {"hearths", "bling", "leafing"}, 0},
                                           Reaction{5, {"idle"}, -1}));

TEST_F(BoneTossTest, ATapMakesHerLaughAndASecondTapWhileSheLaughsDoesNothing) {
  seconds(8.2f);
  ASSERT_TRUE(snoring());
  LanzarHueso* b = bone();
  tap(princessBody());
  EXPECT_EQ(princess(), "leafing");
  EXPECT_FALSE(snoring()) << "awake";
  EXPECT_TRUE(game->isLeafing);
  AudioSource& voice = *game->audioSource;
  ASSERT_TRUE(voice.isPlaying());
  EXPECT_EQ(voice.clip->name(), "laugh");
  // A tap above the bone would throw it, so where she stands matters: this guards against one
  // touch serving both her and the bone.
  EXPECT_FALSE(b->Lanzado) << "she stands below the bone: tapping her throws nothing";
  const float laugh = voice.clipLength();
  seconds(0.5f);
  // Had the second tap restarted the clip, its position would fall back to near zero instead of
  // passing this value.
  const float into = voice.timeSeconds();
  tap(princessBody());
  EXPECT_GT(voice.timeSeconds(), into) << "the laugh is not started again";
  // With the 0.5 s already waited this ends about 0.05 s after the laugh. The sleep countdown runs
  // from that end, so the next two waits reach roughly 7.85 and 8.15 s.
  seconds(laugh - 0.45f);
  EXPECT_EQ(princess(), "idle");
  EXPECT_FALSE(game->isLeafing);
  seconds(7.8f);
  EXPECT_FALSE(snoring());
  seconds(0.3f);
  EXPECT_TRUE(snoring()) << "asleep again 8 s after the laugh";
}

// She is left twice, once asleep and once in the middle of a laugh, because each state leaves
// something different behind: a looping snore, or a flag that ignores taps.
TEST_F(BoneTossTest, LeavingSilencesHerAndClearsThePlayAndComingBackStartsClean) {
  seconds(8.2f);
  ASSERT_TRUE(snoring());
  leave();
  EXPECT_FALSE(snoring());
  EXPECT_FALSE(game->audioSourceSnore->isPlaying());

  enter();
  settle();
  EXPECT_FALSE(snoring());
  hitWithBone(*item(0, 0));
  // Without something in basura beforehand, finding it empty after leaving would prove nothing.
  ASSERT_GT(basura().childCount(), 0u) << "the spent bone";
  tap(princessBody());  // leave in the middle of her laugh
  ASSERT_TRUE(game->isLeafing);
  leave();
  frames(1);
  EXPECT_EQ(spawner().object().childCount(), 0u) << "the rows are gone";
  EXPECT_EQ(bones().object().childCount(), 0u) << "and the bones";
  EXPECT_EQ(basura().childCount(), 0u) << "and what fell";

  enter();
  settle();
  EXPECT_EQ(rows().size(), 3u);
  for (Item* i : allItems()) EXPECT_FALSE(knocked(*i));
  ASSERT_TRUE(bone());
  EXPECT_FALSE(bone()->Lanzado);
  EXPECT_EQ(princess(), "saying-hi");
  seconds(2.1f);
  tap(princessBody());
  // While isLeafing is set a tap is ignored, so this laugh can start only if leaving or entering
  // has cleared the flag.
  EXPECT_EQ(princess(), "leafing") << "a laugh cut short by leaving does not block the next";
}

}  // namespace
}  // namespace vb::test
