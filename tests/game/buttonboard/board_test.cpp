// The button board frame by frame: the sliders and what the loopback hears of
// them, the knob's steps and clicks, the lights (start-up wave, still taps and
// sweeps), the switches, the vibration, and leaving.
#include "engine/platform/vibrator.h"
#include "tests/game/buttonboard/fixture.h"

namespace vb::test {
namespace {

// Touches go to the board's dispatcher one report at a time, and the results are read from the
// controller's fields or from the mixed output through heard. A dispatch runs no frames by itself,
// so positions, volumes and lit flags are checked as soon as it returns, and time is advanced
// where a sound, a timer or a clip's end matters. Tests that count lights or need silence call
// settle first, because entering the board starts the light wave. Tables that need a fresh board
// per case call Restart and then settle.
TEST_F(BoardTest, ASlidersVolumeIsItsTravelFromTheBottom) {
  const float top = game->rangeInY.x, bottom = game->rangeInY.y;
  ASSERT_GT(top, bottom);
  // Travel is clamped: 3 units past either end gives that end's position and volume. Between the
  // ends the volume is linear, so a quarter of the way up from the bottom gives 0.25.
  struct Case {
    float y, expectedY, volume;
  } cases[] = {{top + 3, top, 1},
               {bottom - 3, bottom, 0},
               {(top + bottom) / 2, (top + bottom) / 2, 0.5f},
               {bottom + (top - bottom) / 4, bottom + (top - bottom) / 4, 0.25f}};
  Object& handle = *game->sliders[1];
  for (const Case& c : cases) {
    // The grab point is read again for each case, because the previous case left the handle
    // elsewhere.
    report(positionOf(game->sliders[1]), TouchPhase::Began);
    // The finger drifts 0.7 sideways to show that height alone sets the volume.
    report({handle.transform().position().x + 0.7f, c.y}, TouchPhase::Moved);
    // The finger lifts far from the slider, and the checks below still expect the height of the
    // last move.
    report({0, 0}, TouchPhase::Ended);
    EXPECT_NEAR(handle.transform().position().y, c.expectedY, 1e-4) << c.y;
    EXPECT_NEAR(game->slidersAudioSource[1]->volume, c.volume, 1e-4) << c.y;
    EXPECT_EQ(game->slidersAudioSource[0]->volume, 0) << "the other sliders keep theirs";
  }
}

TEST_F(BoardTest, VolumeFollowsTheTravelWhereverItLies) {
  // With top -1 and bottom -3, y -2 lies 1 unit up a travel of 2, so the volume is 0.5. The last
  // row has no travel at all and must give 0 rather than the result of a division by zero.
  struct Case {
    Vec2 range;  // top, bottom
    float y, volume;
  } cases[] = {{{-1, -3}, -3, 0}, {{-1, -3}, -1, 1}, {{-1, -3}, -2, 0.5f}, {{0, -2}, -1, 0.5f},
               {{4, 1}, 0, 0},    {{4, 1}, 5, 1},    {{2, 2}, 2, 0}};
  for (const Case& c : cases) {
    game->rangeInY = c.range;
    EXPECT_NEAR(game->volumeAt(c.y), c.volume, 1e-5) << "top " << c.range.x << " bottom " << c.range.y << " y " << c.y;
  }
}

TEST_F(BoardTest, TheLoopbackHearsEachSliderAsLoudAsItsTravel) {
  settle();
  EXPECT_LT(heard(30), 1e-4f) << "every slider at the bottom: silence";
  const float top = game->rangeInY.x, bottom = game->rangeInY.y;
  Object& handle = *game->sliders[2];
  // Grabs the handle where it now stands and lifts at the target height, so calls can follow one
  // another.
  auto slideTo = [&](float y) {
    report(positionOf(game->sliders[2]), TouchPhase::Began);
    report({handle.transform().position().x, y}, TouchPhase::Moved);
    report({handle.transform().position().x, y}, TouchPhase::Ended);
  };
  slideTo(top);
  // One frame passes before capture, so the measurement does not include sound mixed at the old
  // volume.
  frames(1);
  const float full = heard(120);
  EXPECT_GT(full, 0.02f) << "the music box at full volume";
  slideTo((top + bottom) / 2);
  frames(1);
  const float half = heard(120);
  // Root mean square grows in proportion to volume, so the ratio should be 0.5. The tolerance
  // allows for the two captures hearing different stretches of the music.
  EXPECT_NEAR(half / full, 0.5f, 0.1f) << "halfway: half as loud";
  slideTo(bottom);
  frames(1);  // the output follows a change of volume within a frame
  EXPECT_LT(heard(30), 1e-4f);
}

TEST_F(BoardTest, EveryControlSounds) {
  settle();
  // Nine units is past the top of the travel, so the clamp leaves the slider at full volume.
  auto up = [&](const Handle<Object>& slider) { sweep({positionOf(slider), positionOf(slider) + Vec2{0, 9}}); };
  // Sends no Ended, so the control stays held while it is being heard.
  auto press = [&](OnOffButton* b) { report(b->transform().position().xy(), TouchPhase::Began); };
  struct Case {
    const char* what;
    std::function<void()> touch;
    int frames;  // long enough to hear it
  } cases[] = {
      {"knob",
       [&] {
         sweep({aroundKnob(0), aroundKnob(40)});
       },
       3},
      {"music-box slider", [&] { up(game->sliders[2]); }, 30},
      {"light", [&] { stillTap(ledAt(4)); }, 6},
      {"lever", [&] { press(game->palanca.get()); }, 6},
      {"switch", [&] { press(game->switch_.get()); }, 3},
      {"danger button", [&] { press(game->dangerButton.get()); }, 6},
  };
  for (const Case& c : cases) {
    // Without a restart, a slider left up by one case would still be playing when the next case
    // checks for quiet.
    game->Restart();
    settle();
    EXPECT_LT(heard(10), 1e-4f) << "quiet before the " << c.what;
    c.touch();
    EXPECT_GT(heard(c.frames), 0.005f) << c.what;
    // Releases the controls that press left held; the sweeps and the still tap have already ended
    // their own touch.
    report({0, -9}, TouchPhase::Ended);
  }
}

TEST_F(BoardTest, TheKnobTurnsInThirtyDegreeStepsAndClicksOncePerStep) {
  AudioSource& click = *game->audiosoruce;
  report(aroundKnob(0), TouchPhase::Began);
  // The rows run in order, and a click is expected when the angle differs from the row before.
  // Angles go to the nearest multiple of 30: 14 stays at 0, 20 becomes 30, 50 becomes 60, and -20,
  // which is 340, becomes 330.
  struct Step {
    float degrees, angle;
    bool clicks;
  } steps[] = {{10, 0, false},  {14, 0, false},  {20, 30, true}, {40, 30, false},
               {50, 60, true},  {100, 90, true}, {-5, 0, true},  {-14, 0, false},  // from 355 the knob reads 0, not 360
               {-20, 330, true}};
  for (const Step& s : steps) {
    seconds(0.1f);  // the last click has ended
    ASSERT_FALSE(click.isPlaying());
    report(aroundKnob(s.degrees), TouchPhase::Moved);
    EXPECT_NEAR(knobAngle(), s.angle, 1e-3) << s.degrees;
    EXPECT_EQ(click.isPlaying(), s.clicks) << s.degrees;
  }
  report(aroundKnob(-20), TouchPhase::Ended);
  // The finger lands at 90 degrees but does not travel from there, so the knob keeps 330. A knob
  // that copied the finger's own angle would jump to 90.
  report(aroundKnob(90), TouchPhase::Began);  // a new turn starts from where the knob is
  report(aroundKnob(90), TouchPhase::Moved);
  EXPECT_NEAR(knobAngle(), 330, 1e-3);
}

TEST_F(BoardTest, TheStartUpWaveLightsEachLedForHalfASecond) {
  // lit indexes the list directly, so a wrong size must end the test here.
  ASSERT_EQ(game->ledButtons.size(), 6u);
  EXPECT_TRUE(lit(0));
  EXPECT_FALSE(lit(1));
  seconds(0.25f);
  EXPECT_TRUE(lit(1));
  seconds(0.3f);  // 0.55 s
  EXPECT_FALSE(lit(0)) << "off after 0.5 s";
  EXPECT_TRUE(lit(2));
  seconds(1.2f);
  EXPECT_EQ(litCount(), 0);
  for (const auto& led : game->ledButtons) EXPECT_EQ(led->delay, 2) << "later taps light for 2 s";
}

TEST_F(BoardTest, AStillTapLightsAnLedForTwoSeconds) {
  settle();
  stillTap(ledAt(3));
  EXPECT_TRUE(lit(3));
  EXPECT_EQ(litCount(), 1);
  seconds(1.9f);
  EXPECT_TRUE(lit(3));
  // A tap that restarted the timer would keep the light on until about 3.9 s; the check at 2.1 s
  // rules that out.
  stillTap(ledAt(3));  // ignored while lit
  seconds(0.2f);
  EXPECT_FALSE(lit(3));
}

TEST_F(BoardTest, ASweepLightsTheLedsItPassesOnlyWhenItBeganOnAnLedOrOnNothing) {
  // The path visits all the LEDs after its starting point, so a sweep that counts lights six and
  // one that does not lights none.
  auto row = [&](Vec2 start) {
    std::vector<Vec2> points{start};
    for (std::size_t i = 0; i < game->ledButtons.size(); ++i) points.push_back(ledAt(i));
    return points;
  };
  // start is a function so that the position is read after Restart and settle, not when the table
  // is built.
  struct Case {
    const char* from;
    std::function<Vec2()> start;
    int lit;
  } cases[] = {
      {"an LED", [&] { return ledAt(0); }, 6},
      {"nothing",
       [&] {
         return ledAt(0) + Vec2{0, 1.2f};
       },
       6},
      {"a slider", [&] { return positionOf(game->sliders[0]); }, 0},
      {"the knob", [&] { return knob(); }, 0},
  };
  for (const Case& c : cases) {
    game->Restart();
    settle();
    sweep(row(c.start()));
    EXPECT_EQ(litCount(), c.lit) << "from " << c.from;
  }
}

TEST_F(BoardTest, TheSwitchesAreOnWhileHeldAndTheDangerButtonVibrates) {
  settle();
  for (OnOffButton* b : {game->palanca.get(), game->switch_.get(), game->dangerButton.get()}) {
    Vec2 at = b->transform().position().xy();
    report(at, TouchPhase::Began);
    EXPECT_TRUE(b->isIn) << b->object().name();
    EXPECT_TRUE(b->onObject->activeSelf());
    report(at, TouchPhase::Ended);
    EXPECT_FALSE(b->isIn) << b->object().name();
    EXPECT_TRUE(b->offObject->activeSelf());
  }
  // The loop above has already pressed the danger button and the counter is global, so the
  // difference is compared, not the total.
  const int before = Vibrator::global().count();
  down(game->dangerButton->transform().position().xy());  // through the platform: the shared touch events
  EXPECT_EQ(Vibrator::global().count(), before + 1);
  EXPECT_EQ(Vibrator::global().lastMilliseconds(), 400);
  EXPECT_TRUE(game->dangerButton->isIn);
  up(game->dangerButton->transform().position().xy());
  EXPECT_FALSE(game->dangerButton->isIn);
}

TEST_F(BoardTest, LeavingPutsEveryControlBack) {
  settle();
  sweep({positionOf(game->sliders[0]), positionOf(game->sliders[0]) + Vec2{0, 9}});
  sweep({aroundKnob(0), aroundKnob(100)});
  stillTap(ledAt(2));
  // No Ended follows, so leaving itself has to release the lever and clear its finger to -1.
  report(game->palanca->transform().position().xy(), TouchPhase::Began);  // held when leaving
  ASSERT_TRUE(game->palanca->isIn);
  leave();
  EXPECT_FALSE(game->palanca->isIn);
  EXPECT_EQ(game->palanca->finger, -1);
  EXPECT_EQ(litCount(), 0);
  enter();
  // As in SetUp, one frame after entering is enough for the first light of the wave to be on.
  frames(1);
  for (std::size_t i = 0; i < game->sliders.size(); ++i) {
    EXPECT_NEAR(game->sliders[i]->transform().position().y, game->rangeInY.y, 1e-5);
    EXPECT_EQ(game->slidersAudioSource[i]->volume, 0);
  }
  EXPECT_EQ(knobAngle(), 0);
  EXPECT_TRUE(lit(0)) << "the wave plays again";
}

}  // namespace
}  // namespace vb::test
