// The pug band, frame by frame on its template: strikes on every hit zone and
// the way back to idle, the hint hand, the instrument panel, the clouds, and
// what Exit and Init leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/touch_handler.h"
#include "game/minigames/puginstruments/pug_strikes.h"
#include "tests/game/puginstruments/fixture.h"
#include "tests/support/log_capture.h"

namespace vb::test {
namespace {

using PugBand = PugFixture;

// These tests play the band as a visitor would: enter() shows the minigame, enableInstrumen picks
// an instrument, touch() strikes a zone through the minigame's own dispatcher, and frames() or
// runFrame moves time on so that tweens, sounds and animations can be sampled. Panel taps take
// another road, through the shared TouchHandler. Expected moments are worked out from the
// skeleton's own animation durations, with a small margin on each side, so a check just before and
// one just after pin down when a change happens. Tests that visit twice call Exit and then enter()
// on the same controller, which shows what state one visit hands to the next.
struct StrikeCase {
  int instrument;
  const char* zone;  // path of the hit zone
  const char* part;  // path of the struck part
  int wave;          // 0 none, 1 wave1, 2 wave2
  int burst;
  Vec3 burstAt;
  const char* idle;
};

// The instrument numbers are the ones enableInstrumen takes: 0 tambourine, 1 maracas, 2 hands. The
// first four rows share burst 0 at four different places, so checking the burst's position shows
// that the strike moved it to the struck part. The maracas have wave 0, meaning neither wave may
// play.
const StrikeCase kStrikes[] = {
    {0, "Band/Tambourine/hit-tambor-1", "Band/Tambourine/TambourineLeft", 1, 0, {-1.58f, 0.25f, 0}, "idle-tambor"},
    {0, "Band/Tambourine/hit-tambor-2", "Band/Tambourine/TambourineRight", 2, 0, {-0.56f, -0.02f, 0}, "idle-tambor"},
    {1,
     "Band/Pug/Maracas/hit-maraca-1",
     "Band/Pug/Maracas/LeftPaw/MaracaLeft",
     0,
     0,
     {-1.52f, 1.4f, 0},
     "idle-maracas"},
    {1,
     "Band/Pug/Maracas/hit-maraca-2",
     "Band/Pug/Maracas/RightPaw/MaracaRight",
     0,
     0,
     {-0.53f, 0.85f, 0},
     "idle-maracas"},
    {2, "Band/Pug/Hands/hit-hand-1", "Band/Pug/Hands/LeftPaw/PawLeft", 1, 1, {-1.3f, 0.58f, 0}, "idle-hands"},
    {2, "Band/Pug/Hands/hit-hand-2", "Band/Pug/Hands/RightPaw/PawRight", 2, 1, {-0.37f, 0.28f, 0}, "idle-hands"},
};

// All six strikes run in one test on one controller, so each pass enters and exits; the trace
// names the zone that failed.
TEST_F(PugBand, EveryZoneStrikesItsPartAndThePugGoesBackToIdleAfterTwiceTheStrike) {
  for (const StrikeCase& c : kStrikes) {
    SCOPED_TRACE(c.zone);
    enter();
    pug->enableInstrumen(c.instrument);
    frames(0.1f);
    Object& zone = at(c.zone);
    // The zone object's name doubles as the name of the strike animation, for example
    // hit-tambor-1, so one string serves both for the check after the touch and for the duration
    // lookup.
    const std::string name = zone.name();
    Transform& part = at(c.part).transform();
    const float rest = part.localScale().x;
    AudioSource& source = *pug->audioSource;
    // Silenced first, so that a playing source after the touch can be put down to the strike and
    // not to an earlier sound.
    source.stop();
    ParticleSystem* waves[] = {pug->wave1.get(), pug->wave2.get()};
    ParticleSystem& burst = *pug->particleSystem[c.burst];

    touch(c.zone);
    EXPECT_EQ(pugAnimation(), name);
    EXPECT_TRUE(source.isPlaying()) << "the strike's sound";
    EXPECT_TRUE(burst.isPlaying());
    Vec3 at = burst.transform().localPosition();
    EXPECT_NEAR(at.x, c.burstAt.x, 1e-5f);
    EXPECT_NEAR(at.y, c.burstAt.y, 1e-5f);

    // The squash: down to half size and back to rest within 0.3 s.
    float smallest = rest;
    // 21 frames of 1/60 s are 0.35 s, a little more than the 0.3 s squash, so the loop sees both
    // the smallest scale and the return to rest. The minimum is taken from sampled frames, which
    // is why it gets a tolerance of 0.02.
    for (int i = 0; i < 21; ++i) {
      world.runFrame(kFrame);
      smallest = std::min(smallest, part.localScale().x);
    }
    EXPECT_NEAR(smallest, GameControllerPugInstrumets::kSquashScale, 0.02f);
    EXPECT_NEAR(part.localScale().x, rest, 1e-4f);
    EXPECT_GT(burst.particleCount(), 0);

    const float d = pug->pug->animationDuration(name);
    // The loop above has already used 0.35 s, so a shorter strike would leave the checks below
    // without the time they count on.
    ASSERT_GT(d, 0.35f) << "the skeleton has the strike";
    float elapsed = 21 * kFrame;
    // Takes a time counted from the touch and runs just the part not yet played, so the checks
    // below can name absolute moments. Calls must go forward in time.
    auto until = [&](float t) {
      frames(t - elapsed);
      elapsed = t;
    };
    // The wave is due kWaveLead before the strike's end, and 0.05 s more lets it start. The max
    // covers a strike so short that this moment fell within the 21 frames; the wait is then zero,
    // not negative.
    until(std::max(elapsed, d - GameControllerPugInstrumets::kWaveLead + 0.05f));
    for (int w = 1; w <= 2; ++w)
      EXPECT_EQ(waves[w - 1]->isPlaying(), c.wave == w) << "wave" << w << " at " << elapsed << " s";
    // Brackets the return to idle: for a strike of 1 s the animation is read at 1.95 s, still
    // striking, and at 2.05 s, idle.
    until(2 * d - 0.05f);
    EXPECT_EQ(pugAnimation(), name) << "still striking just before twice the strike";
    until(2 * d + 0.05f);
    EXPECT_EQ(pugAnimation(), c.idle);
    pug->Exit();
  }
}

// What a paw holds (the maracas, the paws of the clapping hands) keeps its place on the paw's
// arm through a strike; the tambourine is struck, not held, and stays on the stage.
TEST_F(PugBand, HeldInstrumentsGoWhereThePawsGo) {
  struct Held {
    int instrument;
    const char* zone;
    const char* part;
    const char* arm;
  } cases[] = {
      {1, "Band/Pug/Maracas/hit-maraca-1", "Band/Pug/Maracas/LeftPaw/MaracaLeft", "arm-left"},
      {1, "Band/Pug/Maracas/hit-maraca-2", "Band/Pug/Maracas/RightPaw/MaracaRight", "arm-right"},
      {2, "Band/Pug/Hands/hit-hand-1", "Band/Pug/Hands/LeftPaw/PawLeft", "arm-left"},
      {2, "Band/Pug/Hands/hit-hand-2", "Band/Pug/Hands/RightPaw/PawRight", "arm-right"},
  };
  for (const Held& c : cases) {
    SCOPED_TRACE(c.zone);
    enter();
    pug->enableInstrumen(c.instrument);
    frames(0.1f);
    SkeletonAnimation& skeleton = *pug->pug;
    Bone* arm = skeleton.findBone(c.arm);
    ASSERT_NE(arm, nullptr);
    ASSERT_GT(arm->data().length, 0);
    // The part's place seen from the paw: from the arm's tip, along the arm.
    auto onArm = [&] {
      // Subtracting the arm's tip and turning by minus the arm's rotation gives the offset in the
      // arm's own axes, which stays constant while the part rides on the arm. With the arm at 90
      // degrees, an offset of (0, 1) in the skeleton becomes (1, 0): one unit further along the
      // arm.
      Vec3 p = at(c.part).transform().position();
      Vec2 d = skeleton.worldToSkeleton({p.x, p.y}) - arm->localToSkeleton({arm->data().length, 0});
      float a = -arm->worldRotation() * 3.14159265f / 180;
      return Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    };
    const Vec2 rest = onArm();
    touch(c.zone);
    float furthest = 0;
    // Half a second of frames, keeping the worst distance, so a part that slips in mid-strike and
    // comes back is still caught.
    for (int i = 0; i < 30; ++i) {
      world.runFrame(kFrame);
      Vec2 d = onArm() - rest;
      furthest = std::max(furthest, std::sqrt(d.x * d.x + d.y * d.y));
    }
    EXPECT_LT(furthest, 0.02f) << "the part leaves the paw by " << furthest;
    pug->Exit();
  }
}

// If both strikes lasted 1.5 s, the first would return to idle at 3 s and the second, begun at 2
// s, at 5 s. The checks then fall at 3.1 s, where a surviving first timer would already show idle,
// and at 4.95 s and 5.05 s around the second return. The first return must still be pending at 2
// s, so the test needs a first strike longer than 1 s.
TEST_F(PugBand, AStrikeCancelsTheReturnToIdleOfTheStrikeBeforeIt) {
  enter();
  pug->enableInstrumen(2);
  touch("Band/Pug/Hands/hit-hand-1");
  const float d1 = pug->pug->animationDuration("hit-hand-1");
  frames(2);
  touch("Band/Pug/Hands/hit-hand-2");
  const float d2 = pug->pug->animationDuration("hit-hand-2");
  frames(2 * d1 - 2 + 0.1f);
  EXPECT_EQ(pugAnimation(), "hit-hand-2") << "the first strike's return to idle is gone";
  frames(2 * d2 - (2 * d1 - 2 + 0.1f) - 0.05f);
  EXPECT_EQ(pugAnimation(), "hit-hand-2");
  frames(0.1f);
  EXPECT_EQ(pugAnimation(), "idle-hands");
}

TEST_F(PugBand, HintHandComesFiveSecondsAfterInitOrTheLastStrikeAndPulses) {
  Object& hand = *pug->indicatorHand;
  enter();
  EXPECT_FALSE(hand.activeSelf());
  frames(4.9f);
  EXPECT_FALSE(hand.activeSelf());
  // 4.9 s and then 5.1 s after Init put the five second mark between two checks; the same pair is
  // repeated after the strike to show that the wait starts again from zero.
  frames(0.2f);
  ASSERT_TRUE(hand.activeSelf());

  // Both start outside the expected range, so the first sample replaces them. 80 frames are about
  // 1.33 s, in which the pulse has to reach both its ends.
  float low = 10, high = 0;
  for (int i = 0; i < 80; ++i) {
    world.runFrame(kFrame);
    low = std::min(low, hand.transform().localScale().x);
    high = std::max(high, hand.transform().localScale().x);
  }
  EXPECT_NEAR(low, GameControllerPugInstrumets::kHintPulseScale, 0.01f);
  EXPECT_NEAR(high, 1, 0.01f);

  // The zone is picked by indexActive because the test does not choose an instrument itself, and
  // the strike has to land on the one now on stage.
  touch(std::string("Band/") + (pug->indexActive == 0   ? "Tambourine/hit-tambor-2"
                                : pug->indexActive == 1 ? "Pug/Maracas/hit-maraca-2"
                                                        : "Pug/Hands/hit-hand-2"));
  EXPECT_FALSE(hand.activeSelf()) << "a strike hides the hint";
  frames(4.9f);
  EXPECT_FALSE(hand.activeSelf());
  frames(0.2f);
  EXPECT_TRUE(hand.activeSelf());
}

TEST_F(PugBand, PanelButtonChoosesItsInstrumentAndTheChosenOneIgnoresTaps) {
  const char* buttons[] = {"PugPanelTambourine", "PugPanelMaracas", "PugPanelHands"};
  const char* instruments[] = {"Band/Tambourine", "Band/Pug/Maracas", "Band/Pug/Hands"};
  const char* idles[] = {"idle-tambor", "idle-maracas", "idle-hands"};
  enter();
  frames(0.05f);
  ASSERT_TRUE(TouchHandler::instance) << "the panel's touch events listen to the shared handler";
  AudioSource& plop = *pug->plop;
  for (int chosen = 0; chosen < 3; ++chosen) {
    SCOPED_TRACE(buttons[chosen]);
    // Another instrument is chosen first, 1 for button 0 and 0 for button 2, because the button of
    // the chosen one has its collider off and could not be tapped.
    pug->enableInstrumen((chosen + 1) % 3);
    frames(0.05f);
    plop.stop();
    TouchHandler::instance->dispatch(0, pointOf(buttons[chosen]), TouchPhase::Began);
    EXPECT_EQ(pug->indexActive, chosen);
    EXPECT_TRUE(plop.isPlaying());
    EXPECT_EQ(pugAnimation(), idles[chosen]);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(at(instruments[i]).activeSelf(), i == chosen) << instruments[i];
      auto* look = at(buttons[i]).getComponent<SpriteRenderer>();
      EXPECT_EQ(look->sprite, i == chosen ? pug->instrumentsSpriteSelected[i] : pug->instrumentsSrite[i]) << buttons[i];
      EXPECT_NE(look->sprite, nullptr);
      EXPECT_EQ(at(buttons[i]).getComponent<Collider>()->enabled(), i != chosen) << buttons[i];
    }
    TouchHandler::instance->dispatch(0, pointOf(buttons[chosen]), TouchPhase::Ended);

    plop.stop();
    // The chosen button ignores taps because its collider is disabled, so a point query there
    // finds nothing. The second tap uses finger 1 and must leave the sound silent.
    EXPECT_EQ(Physics2D::overlapPoint(pointOf(buttons[chosen])), nullptr);
    TouchHandler::instance->dispatch(1, pointOf(buttons[chosen]), TouchPhase::Began);
    EXPECT_FALSE(plop.isPlaying()) << "a tap on the chosen button does nothing";
    TouchHandler::instance->dispatch(1, pointOf(buttons[chosen]), TouchPhase::Ended);
  }

  LogCapture log;
  // Valid indices are 0 to 2. An index past the end is logged and changes nothing, so indexActive
  // keeps the 2 from the last pass of the loop.
  pug->enableInstrumen(3);
  EXPECT_EQ(pug->indexActive, 2);
  EXPECT_TRUE(log.has("enableInstrumen(3)"));
}

TEST_F(PugBand, ExitInTheMiddleOfASquashLeavesEveryPartAtRestForTheNextVisit) {
  enter();
  pug->enableInstrumen(0);
  Transform& left = at("Band/Tambourine/TambourineLeft").transform();
  touch("Band/Tambourine/hit-tambor-1");
  frames(0.1f);
  // Makes sure Exit really cuts into a running squash; with the part already back at rest, the
  // checks below would prove nothing.
  ASSERT_LT(left.localScale().x, 0.9f);
  pug->Exit();
  EXPECT_FALSE(pug->object().activeSelf());
  EXPECT_FALSE(pug->touchHandler()->isActive());
  for (auto& instrument : pug->allInstruments) EXPECT_FALSE(instrument->activeSelf());
  // A full second away outlasts the squash, so a tween that survived Exit would have moved the
  // scale by now.
  frames(1);
  EXPECT_NEAR(left.localScale().x, 1, 1e-5f);

  enter();
  EXPECT_TRUE(pug->touchHandler()->isActive());
  EXPECT_FALSE(pug->indicatorHand->activeSelf());
  EXPECT_EQ(pugAnimation(), pugIdleAnimation(pug->indexActive));
  EXPECT_NEAR(left.localScale().x, 1, 1e-5f);
}

// Both parts of a pair return to one scale, the left part's. The right maraca begins at 1.3 and,
// once the 0.3 s squash is over, has the left one's scale instead of its own.
TEST_F(PugBand, TheRightPartReturnsToTheScaleOfTheLeftPart) {
  Transform& right = at("Band/Pug/Maracas/RightPaw/MaracaRight").transform();
  right.setLocalScale(1.3f);  // before the controller first comes to life
  enter();
  pug->enableInstrumen(1);
  const float leftScale = at("Band/Pug/Maracas/LeftPaw/MaracaLeft").transform().localScale().x;
  touch("Band/Pug/Maracas/hit-maraca-2");
  frames(0.4f);
  EXPECT_NEAR(right.localScale().x, leftScale, 1e-4f);
}

// Each cloud runs evenly from its template place to a fixed x, the first in 5 s and the second in
// 10 s, hence one half and one quarter of the way after 2.5 s. At 5.5 s the first has started over
// and is 0.5 / 5 = 0.1 of the way along. The start places are read before enter(), while the
// clouds still stand where the template put them.
TEST_F(PugBand, CloudsDriftLeftForEverAndStartOverOnEachVisit) {
  Transform& c0 = pug->clouds[0]->transform();
  Transform& c1 = pug->clouds[1]->transform();
  const float x0 = c0.position().x, x1 = c1.position().x;
  enter();
  frames(2.5f);
  EXPECT_NEAR(c0.position().x, x0 + (-0.91f - x0) * 0.5f, 0.03f);
  EXPECT_NEAR(c1.position().x, x1 + (-3.25f - x1) * 0.25f, 0.03f);
  frames(3);
  EXPECT_NEAR(c0.position().x, x0 + (-0.91f - x0) * 0.1f, 0.03f) << "the drift restarts from the start";
  pug->Exit();
  frames(1);
  EXPECT_NEAR(c0.position().x, x0 + (-0.91f - x0) * 0.1f, 0.03f) << "no drift while away";
  enter();
  EXPECT_FLOAT_EQ(c0.position().x, x0);
  EXPECT_FLOAT_EQ(c1.position().x, x1);
}

}  // namespace
}  // namespace vb::test
