// The sunflower on its own scene, frame by frame: held petals that stretch and
// tear in their outward arc, swipes, taps on the face, the faces and voice
// lines, the petals growing back, and holds that end with the touch.
#include <algorithm>

#include "engine/platform/settings_store.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"
#include "tests/game/sunflower/fixture.h"

namespace vb::test {
namespace {

TEST_F(SunflowerTest, AHeldPetalFollowsTheFingerByAFewHundredthsAndSpringsBackOutsideItsArc) {
  const Vec3 start = petal(0).startPosition;
  ASSERT_NEAR(outward(0), 90, 1e-3) << "petal 0 points up";
  const Vec2 from = at(0);
  down(from);
  EXPECT_EQ(game->indexOfTouch, 0);
  move(from + Vec2{0, 0.3f});
  // k = min(0.3, 0.5) x 0.1, times the 0.3 of travel.
  EXPECT_NEAR(petal(0).transform().localPosition().y - start.y, 0.3f * 0.03f, 2e-3);
  // The finger is 0.461 from where it went down, so k is 0.0461 and the petal rises by 0.0461 x
  // 0.45 = 0.0207. The expected 0.0203 leaves out the sideways part, and the tolerance covers the
  // difference.
  move(from + Vec2{0.1f, 0.45f});
  EXPECT_NEAR(petal(0).transform().localPosition().y - start.y, 0.45f * 0.045f, 2e-3) << "at most 5% of the way";
  EXPECT_FALSE(petal(0).isOnAir) << "not yet past 0.5";
  // This direction is about 284 degrees, while petal 0 accepts 0 to 180. Leaving the arc sends the
  // petal home but does not end the hold.
  move(from + Vec2{0.1f, -0.4f});  // downwards: outside the outward arc
  seconds(0.15f);
  EXPECT_NEAR(petal(0).transform().localPosition().x, start.x, 1e-4) << "sprung back";
  EXPECT_NEAR(petal(0).transform().localPosition().y, start.y, 1e-4);
  EXPECT_FALSE(petal(0).isOnAir);
  EXPECT_EQ(game->indexOfTouch, 0) << "still held";
}

TEST_F(SunflowerTest, APetalTearsOnlyInItsOutwardArc) {
  struct Case {
    int petal;
    float angle;
    bool tears;
  };
  // Petal 0 points at 90 degrees: its arc runs from 0 to 180 inclusive (it crosses 0).
  // Petal 3 points at 180 degrees: its arc is 90 to 270, bounds excluded.
  const Case cases[] = {{0, 0, true},    {0, 45, true},   {0, 90, true}, {0, 180, true}, {0, 181, false},
                        {0, 270, false}, {0, 359, false}, {3, 91, true}, {3, 180, true}, {3, 269, true},
                        {3, 90, false},  {3, 270, false}, {3, 0, false}, {6, 270, true}, {6, 90, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("petal " + std::to_string(c.petal) + " at " + std::to_string(c.angle));
    // inArc() is given just an angle and judges it for the petal being held, so that petal is
    // taken first. No touch ends between the cases, which means that a new touchBegan() must
    // replace the petal held before.
    game->touchBegan(0, at(c.petal));
    ASSERT_EQ(game->indexOfTouch, c.petal);
    EXPECT_EQ(game->inArc(c.angle), c.tears);
  }
  // And through real touches, well inside and well outside the arc.
  pull(6, outward(6) + 60, 0.7f);
  EXPECT_TRUE(petal(6).isOnAir);
  up(at(6));
  pull(9, outward(9) + 120, 0.7f);
  EXPECT_FALSE(petal(9).isOnAir);
}

TEST_F(SunflowerTest, ATornPetalFliesOffTheWayItWasPulledFadesAndStops) {
  const float angle = outward(3) + 30;
  // The three moves reach 0.23, 0.47 and 0.7, so the tear comes with the last one, the first to
  // pass 0.5. The finger is still down afterwards, yet the petal is no longer held.
  pull(3, angle, 0.7f);
  ASSERT_TRUE(petal(3).isOnAir);
  EXPECT_EQ(game->indexOfTouch, -1);
  EXPECT_EQ(body(3).bodyType, BodyType::Dynamic);
  frames(2);
  const Vec2 v = body(3).velocity();
  const Vec2 push = GameControllerMusicSunFlower::forceInAngle(2, angle);
  // 114.59 is 2 x 57.296, the number of degrees in a radian, so the 2 passed in is not the length
  // of the resulting force.
  EXPECT_NEAR(push.length(), 114.59f, 0.01f);
  // The push over one 0.02 s step, then gravity: sideways it goes the way it was pulled.
  EXPECT_NEAR(v.x, push.x * 0.02f / body(3).mass, 0.05f);
  EXPECT_TRUE(game->audioSource->isPlaying()) << "the tear";
  seconds(0.5f);
  EXPECT_LT(petal(3).mySprite->color.a, 0.6f) << "fading";
  // 1.05 s after the tear the fade is over. Only then may the body turn static, since a static
  // body would stop the petal in mid-flight.
  seconds(0.55f);
  EXPECT_NEAR(petal(3).mySprite->color.a, 0, 1e-3);
  EXPECT_EQ(body(3).bodyType, BodyType::Static) << "made static after its fade, though nothing is held now";
}

TEST_F(SunflowerTest, ASwipeOverAPetalWithoutPressingOnItKnocksItOffFromTheCentre) {
  // Starts on no petal, because a press on one would hold it, and a held petal has to be pulled
  // past 0.5 instead of coming off at a swipe.
  const Vec2 outside = centre() + towards(outward(2)) * 4.2f;
  down(outside);  // the sky, beyond petal 2
  EXPECT_EQ(game->indexOfTouch, -1);
  move(at(2) + towards(outward(2) + 90) * 0.1f);
  ASSERT_TRUE(petal(2).isOnAir);
  frames(2);
  const Vec2 v = body(2).velocity();
  const Vec2 direction = towards(GameControllerMusicSunFlower::fixedAngle(centre(), at(2)));
  // The dot product with a unit vector gives the speed away from the centre. The 0.5 makes up for
  // the downward speed gained from gravity in the meantime. The finger's own direction plays no
  // part in the check.
  EXPECT_GT(v.x * direction.x + (v.y + 0.5f) * direction.y, 3) << "flung outwards from the centre";
  EXPECT_EQ(onAir(), 1);
}

TEST_F(SunflowerTest, TappingTheFaceDropsTheFirstOrTheLastPetalLeft) {
  bool first = false, last = false;
  for (int tap = 0; tap < 12; ++tap) {
    // The two ends are looked up before the tap, because the tap changes which petals are left.
    // With petals 0 and 11 gone, for example, they are 1 and 10.
    int low = -1, high = -1;
    for (int i = 0; i < 12; ++i)
      if (!petal(i).isOnAir) {
        if (low < 0) low = i;
        high = i;
      }
    // The class name is needed because the loop variable `tap` hides the function.
    MinigameWorld::tap(centre());
    EXPECT_EQ(onAir(), tap + 1);
    first = first || petal(low).isOnAir;
    // On the twelfth tap both ends are the same petal. Without `high != low` that tap would always
    // count as a drop from the far end, even if no draw had ever picked it.
    last = last || (petal(high).isOnAir && high != low);
    EXPECT_TRUE(petal(low).isOnAir || petal(high).isOnAir) << "one of the ends";
    EXPECT_LT(body(low).velocity().length() + body(high).velocity().length(), 0.5f) << "no push, it just drops";
  }
  EXPECT_TRUE(first);
  EXPECT_TRUE(last);
  EXPECT_EQ(onAir(), 12) << "the last petal drops whichever end was drawn";
}

TEST_F(SunflowerTest, EachLostPetalMakesAFaceWithAVoiceLineAndAFaceShowingIsNotRestarted) {
  pull(0, 90, 0.7f);
  up(at(0));
  ASSERT_TRUE(game->isAnimated);
  const std::string shown = face();
  EXPECT_TRUE(shown == "angry" || shown == "tongue" || shown == "stars-eyes") << shown;
  const AudioClipRef line = game->audioSource->clip;
  ASSERT_TRUE(line);
  // The faces have separate lists of lines, so the list is chosen by the face that was drawn.
  const auto& lines = shown == "angry"    ? game->sunFlowerAngryClips
                      : shown == "tongue" ? game->sunflowerBounceClips
                                          : game->sunflowerStarEyesClips;
  EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "a line of that face";
  seconds(0.2f);
  MinigameWorld::tap(centre());  // another petal while the face shows
  EXPECT_EQ(onAir(), 2);
  EXPECT_EQ(face(), shown) << "not restarted";
  EXPECT_EQ(game->audioSource->clip, line) << "only the tear sound, over the line";
  // With the 0.2 s before it, this runs past the end of the line. The face lasts as long as its
  // line, and the second lost petal must not have prolonged it.
  seconds(line->length());
  EXPECT_FALSE(game->isAnimated);
  EXPECT_EQ(face(), "idle");
  int seen[3] = {0, 0, 0};
  // The face is drawn at random, hence many rounds. If the three were equally likely, a given one
  // would be missing from all 30 with a chance of (2/3)^30, about 5 in a million. Restart() ends
  // the face that is showing, which lets the next tap draw a new one.
  for (int round = 0; round < 30; ++round) {
    game->Restart();
    MinigameWorld::tap(centre());
    const std::string f = face();
    seen[f == "angry" ? 0 : f == "tongue" ? 1 : 2]++;
  }
  for (int k = 0; k < 3; ++k) EXPECT_GT(seen[k], 0) << "face " << k;
}

TEST_F(SunflowerTest, VoiceLinesAreSpokenInTheChosenLanguage) {
  using Model::MultilanguageManager;
  using Model::MultilanguageSounds;
  SettingsStore::global().useMemory();
  MultilanguageManager::Init();
  MultilanguageSounds::Init();
  ASSERT_TRUE(MultilanguageManager::instance && MultilanguageSounds::instance);
  for (int language : {MultilanguageManager::ENG, MultilanguageManager::SPA}) {
    SCOPED_TRACE("language " + std::to_string(language));
    MultilanguageManager::instance->LANG = language;
    for (int round = 0; round < 6; ++round) {
      game->Restart();
      MinigameWorld::tap(centre());
      const std::string f = face();
      const std::string group = f == "angry"    ? "sunflower_angry"
                                : f == "tongue" ? "sunflower_bounce"
                                                : "sunflower_stars";
      // Used here just for the number of lines, which bounds the indices tried in the voice table.
      // The line itself is drawn at random, so a match at any of those indices will do.
      const auto& scene = f == "angry"    ? game->sunFlowerAngryClips
                          : f == "tongue" ? game->sunflowerBounceClips
                                          : game->sunflowerStarEyesClips;
      const AudioClipRef playing = game->audioSource->clip;
      bool fromTable = false;
      for (int k = 0; k < static_cast<int>(scene.size()); ++k)
        fromTable = fromTable || playing == MultilanguageSounds::instance->getSound(group, k);
      EXPECT_TRUE(fromTable) << f << ": the voice table's line in this language";
    }
  }
  MultilanguageManager::instance->LANG = MultilanguageManager::POR;  // no clips: the scene's English lines
  game->Restart();
  MinigameWorld::tap(centre());
  bool fromScene = false;
  for (const auto* list : {&game->sunFlowerAngryClips, &game->sunflowerBounceClips, &game->sunflowerStarEyesClips})
    fromScene = fromScene || std::find(list->begin(), list->end(), game->audioSource->clip) != list->end();
  EXPECT_TRUE(fromScene);
  EXPECT_FALSE(log.has("MultilanguageSounds")) << "no warning for a language without clips";
  // Both instances are static and would stay for later tests. They are dropped in the reverse of
  // the order in which they were set up.
  MultilanguageSounds::reset();
  MultilanguageManager::reset();
}

TEST_F(SunflowerTest, TheLastPetalLostBringsThemAllBackOneEveryTenthOfASecond) {
  for (int tap = 0; tap < 12; ++tap) MinigameWorld::tap(centre());
  ASSERT_EQ(onAir(), 12);
  EXPECT_TRUE(game->isRoutineRunning("growPetals"));
  // Petals return at 1.0, 1.1, 1.2 s and so on. At 0.95 s none is back, at 1.05 s one is, at 1.55
  // s six are, and the twelfth starts at 2.1 s. The last wait ends at 2.75 s, which leaves it 0.65
  // s to reach full size.
  seconds(0.95f);
  EXPECT_EQ(onAir(), 12) << "a second first";
  seconds(0.1f);
  EXPECT_EQ(onAir(), 11) << "the first one grows back";
  EXPECT_FALSE(petal(0).isOnAir);
  EXPECT_EQ(body(0).bodyType, BodyType::Static);
  // `isOnAir` is cleared when the growth starts, not when it ends, so a petal already counts as
  // back while it is still small.
  EXPECT_LT(petal(0).transform().localScale().x, petal(0).startScale.x);
  seconds(0.5f);
  EXPECT_EQ(onAir(), 6) << "one every 0.1 s";
  seconds(1.2f);
  EXPECT_EQ(onAir(), 0);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE("petal " + std::to_string(i));
    const Transform& t = petal(i).transform();
    EXPECT_NEAR(Vec3::distance(t.localPosition(), petal(i).startPosition), 0, 1e-3);
    // The shift by 180 keeps the comparison away from the wrap. A difference of -0.001 would
    // otherwise become 359.999 and fail, whereas here it gives 179.999 against 180.
    EXPECT_NEAR(wrapDegrees(t.localEulerAngles().z - petal(i).startAngle + 180), 180, 1e-2);
    EXPECT_NEAR(t.localScale().x, petal(i).startScale.x, 1e-4);
    EXPECT_NEAR(petal(i).mySprite->color.a, 1, 1e-3);
    EXPECT_EQ(body(i).bodyType, BodyType::Static);
  }
  pull(5, outward(5), 0.7f);
  EXPECT_TRUE(petal(5).isOnAir) << "and can be plucked again";
}

TEST_F(SunflowerTest, AHoldEndsWhenTheFingerLifts) {
  // Too short to tear, 0.3 against 0.5, and also 60 degrees outside the arc, so petal 4 is sure to
  // be still held when the finger lifts.
  pull(4, outward(4) + 150, 0.3f, 1);  // held and pulled, but not torn
  EXPECT_EQ(game->indexOfTouch, 4);
  up(at(4));
  EXPECT_EQ(game->indexOfTouch, -1);
  seconds(0.15f);
  EXPECT_NEAR(Vec3::distance(petal(4).transform().localPosition(), petal(4).startPosition), 0, 1e-4);
  // A new touch in the sky, dragged far away in petal 4's outward direction, tears nothing.
  const Vec2 sky = centre() + Vec2{-6, 3.5f};
  down(sky);
  move(sky + towards(outward(4)) * 0.6f);
  // 1.2 in petal 4's outward direction would be far enough to tear it if the earlier hold had
  // survived the lift.
  move(sky + towards(outward(4)) * 1.2f);
  up(sky + towards(outward(4)) * 1.2f);
  EXPECT_EQ(onAir(), 0);
}

TEST_F(SunflowerTest, LeavingStopsTheMusicAndComingBackPutsEveryPetalBack) {
  EXPECT_TRUE(game->backgroundAudioSource->isPlaying());
  for (int tap = 0; tap < 5; ++tap) MinigameWorld::tap(centre());
  // Five taps take petals from the two ends, at most 0 to 4 or 11 to 7, so petal 6 is still
  // attached whatever was drawn. Pulled by 0.3 it does not tear, and the game is left with a petal
  // held and a face showing.
  pull(6, outward(6), 0.3f, 1);
  leave();
  EXPECT_FALSE(game->backgroundAudioSource->isPlaying());
  EXPECT_FALSE(game->isRoutineRunning("changeFace"));
  // Time passes while the game is away, so that the state checked after enter() is not just that
  // of the moment of leaving.
  seconds(1);
  enter();
  EXPECT_TRUE(game->backgroundAudioSource->isPlaying());
  EXPECT_EQ(onAir(), 0);
  EXPECT_EQ(game->indexOfTouch, -1);
  EXPECT_FALSE(game->isAnimated);
  EXPECT_EQ(face(), "idle");
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(Vec3::distance(petal(i).transform().localPosition(), petal(i).startPosition), 0, 1e-4);
    EXPECT_NEAR(petal(i).mySprite->color.a, 1, 1e-4);
    EXPECT_EQ(body(i).bodyType, BodyType::Static);
  }
}

}  // namespace
}  // namespace vb::test
