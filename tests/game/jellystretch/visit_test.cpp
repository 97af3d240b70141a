// What lasts beyond one pull: the hint of the first visits, the voice's
// volume after fades cut short, and leaving and coming back.
#include "tests/game/jellystretch/fixture.h"

namespace vb::test {
namespace {

int settingsHint() { return SettingsStore::global().getInt(GameControllerJellyDeform::kTutoKey, 0); }

TEST_F(StretchTest, TheHandShowsThePullUntilTheJellyIsFirstTouched) {
  Object& hand = *game->handTuto;
  seconds(0.9f);
  EXPECT_FALSE(hand.activeSelf()) << "a second before it shows";
  seconds(0.2f);
  ASSERT_TRUE(hand.activeSelf());
  seconds(0.7f);
  Vec3 p = hand.transform().localPosition();
  EXPECT_GT(p.x, 0.3f);
  EXPECT_GT(p.y, 0.9f) << "on its way up and to the right";
  seconds(0.9f);  // the move of 1.5 s has ended and put the hand back; the next has begun
  EXPECT_LT(hand.transform().localPosition().y, 0.9f);

  tap({0, 0});
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_EQ(settingsHint(), 1);

  game->Exit();
  game->Init();
  seconds(2);
  EXPECT_FALSE(hand.activeSelf()) << "not on later visits";

  SettingsStore::global().setInt(GameControllerJellyDeform::kTutoKey, 0);  // a device that never touched it
  game->Exit();
  game->Init();
  seconds(1.1f);
  EXPECT_TRUE(hand.activeSelf());
}

TEST_F(StretchTest, ReleasesCutShortNeverLeaveTheVoiceQuieter) {
  AudioSource& voice = *jelly->audio;
  const float rest = voice.volume;
  for (int i = 0; i < 5; ++i) {
    // A weak pull (no shot), let go: the voice fades for 0.3 s; grabbed again 0.1 s in.
    pull({{0, 0.3f}, {0.2f, 0.6f}});
    seconds(0.1f);
    ASSERT_LT(voice.volume, rest) << "fading";
    down({0, 0});
    EXPECT_FLOAT_EQ(voice.volume, rest) << "the grab's sound at full voice, round " << i;
    EXPECT_TRUE(voice.isPlaying());
    move({0, 0.3f});
    move({0.2f, 0.6f});
    up({0.2f, 0.6f});
    seconds(0.05f);
  }
  seconds(0.5f);
  EXPECT_FLOAT_EQ(voice.volume, rest);
  EXPECT_FALSE(voice.isPlaying()) << "the last fade ran out and stopped it";
}

TEST_F(StretchTest, LeavingAtAnyMomentAndComingBackFindsItAsleepAtRest) {
  struct Case {
    const char* what;
    bool release;  // let go before leaving (a shot in flight), or leave holding it
    float leaveAfter;
  };
  const Case cases[] = {{"mid-shot", true, 0.3f}, {"while splats fade", true, 0.7f}, {"holding a pull", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec2 finger = towards(200, 2);
    down({0, 0});
    move(finger * 0.5f);
    move(finger);
    if (c.release) up(finger);
    seconds(c.leaveAfter);
    game->Exit();
    seconds(1);
    game->Init();
    frames(1);
    EXPECT_NEAR(jellyPosition().length(), 0, 1e-4);
    EXPECT_FLOAT_EQ(jellyTransform().localScale().x, 1);
    EXPECT_FLOAT_EQ(jellyTransform().localScale().y, 1);
    EXPECT_NEAR(jellyTransform().localEulerAngles().z, 0, 1e-3);
    EXPECT_EQ(Tween::countTweensOf(jellyTransform()), 0) << "nothing moves it";
    EXPECT_EQ(splatsShown(), 0);
    EXPECT_FALSE(jelly->canMove);
    EXPECT_EQ(animation(), "sleep");
    EXPECT_FALSE(scream().isPlaying());
    EXPECT_FLOAT_EQ(jelly->audio->volume, 1);
    if (!c.release) up(finger);  // the old finger lifts: no shot
    seconds(0.5f);
    EXPECT_NEAR(jellyPosition().length(), 0, 1e-4);
    EXPECT_EQ(splatsShown(), 0);
  }
}

TEST_F(StretchTest, AGrabMidFlightHidesTheSplatsAndTheJellyComesHome) {
  Vec2 finger = towards(200, 2);
  pull({finger * 0.5f, finger});
  seconds(0.25f);  // past the first wall, two splats shown
  ASSERT_EQ(splatsShown(), 2);
  Vec2 caught = jellyPosition();
  down(caught);
  ASSERT_TRUE(jelly->canMove);
  EXPECT_EQ(splatsShown(), 0) << "at once";
  frames(5);
  EXPECT_NEAR(Vec2::distance(jellyPosition(), caught), 0, 1e-4) << "held, no shot moves it";
  EXPECT_EQ(splatsShown(), 0) << "the old splats do not come back";
  up(caught);  // no move: no new shot
  seconds(0.3f);
  EXPECT_NEAR(jellyPosition().length(), 0, 1e-3) << "home again";
  EXPECT_EQ(animation(), "idle");
  seconds(2);
  EXPECT_EQ(animation(), "sleep");
  EXPECT_EQ(splatsShown(), 0);
}

}  // namespace
}  // namespace vb::test
