/*
 * Plays sine clips through an audio source and checks both what the source reports and what is
 * heard. Most tests use the loopback output, which renders samples into a capture buffer as the
 * world runs frames, so no sound device is needed. A test sets up the source, runs a number of
 * frames of 1/60 s, and measures the frequency, tone amplitude or overall level of that stretch.
 * Clips of different pitch let overlapping voices be told apart. The last two tests cover a
 * missing device and a world with no audio system.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/audio/tone.h"

namespace vb::test {
namespace {

// At 44100 Hz this step is exactly 735 samples, so frame counts convert to clip times without a
// remainder.
constexpr float kDt = 1 / 60.0f;

// Gives each test a world with a loopback audio system in capture mode and one shown object
// carrying a source. The two clips last 2 s each.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = world.addSystem<AudioSystem>(AudioOutput::Loopback);
    ASSERT_EQ(audio->output(), AudioOutput::Loopback);
    audio->setCapture(true);
    speaker = world.createObject("speaker");
    source = speaker->addComponent<AudioSource>();
  }
  // Runs n frames; the left channel of what they rendered.
  std::vector<float> run(int frames) {
    // Cleared first, so the result holds only these frames and nothing from an earlier run.
    audio->clearCaptured();
    for (int i = 0; i < frames; ++i) world.runFrame(kDt);
    return channel(audio->captured());
  }
  double amplitudeAt(const std::vector<float>& s, double hz) { return toneAmplitude(s, hz, audio->sampleRate()); }

  World world;
  AudioSystem* audio = nullptr;
  Object* speaker = nullptr;
  AudioSource* source = nullptr;
  AudioClipRef a440 = sineClip(440, 2);
  AudioClipRef a660 = sineClip(660, 2);
};

TEST_F(AudioTest, LoopbackRendersOneFrameOfSamplesPerFrame) {
  run(60);
  // 60 frames of 735 samples make 44100, doubled for the two interleaved channels. They are
  // rendered even though nothing plays.
  EXPECT_EQ(audio->captured().size(), 44100u * 2);
  EXPECT_EQ(audio->lastFrameSamples().size(), 735u * 2);
  EXPECT_EQ(rms(audio->captured()), 0);
}

TEST_F(AudioTest, PitchScalesTheFrequencyHeard) {
  struct Case {
    float pitch;
    double hz;
  };
  for (Case c : {Case{1, 440}, Case{2, 880}, Case{0.5f, 220}}) {
    SCOPED_TRACE(c.pitch);
    source->clip = a440;
    source->pitch = c.pitch;
    source->loop = true;
    source->play();
    auto heard = run(30);
    // Leaves out the first 200 samples, about 4.5 ms, so the start of the voice doesn't affect the
    // measurement.
    heard.erase(heard.begin(), heard.begin() + 200);
    EXPECT_NEAR(measuredFrequency(heard, audio->sampleRate()), c.hz, c.hz * 0.005);
    EXPECT_GT(amplitudeAt(heard, c.hz), 0.2);
    // Ends this voice so the next case is heard alone.
    source->stop();
  }
}

TEST_F(AudioTest, PlayCutsThePreviousClipAndOneShotsOverlap) {
  source->clip = a440;
  source->play();
  run(10);
  source->clip = a660;
  source->play();
  auto cut = run(10);
  // Only the new clip may be heard: the first has over a second left and would still show at 440
  // Hz if it had not been cut.
  EXPECT_LT(amplitudeAt(cut, 440), 0.01);
  EXPECT_GT(amplitudeAt(cut, 660), 0.2);

  source->playOneShot(a440);
  auto both = run(10);
  EXPECT_GT(amplitudeAt(both, 440), 0.2);
  EXPECT_GT(amplitudeAt(both, 660), 0.2);
  EXPECT_EQ(audio->playingVoiceCount(), 2);

  // A second play cuts the clip but not the one-shot.
  source->play();
  // Two voices are the restarted clip and the one-shot. Three would mean the old clip voice was
  // still running.
  EXPECT_EQ(audio->playingVoiceCount(), 2);
  EXPECT_NEAR(source->timeSeconds(), 0, 1e-6);
}

TEST_F(AudioTest, StopHideAndDisableSilenceTheSource) {
  source->clip = a440;
  source->loop = true;
  source->play();
  source->playOneShot(a660);
  EXPECT_GT(rms(run(5)), 0.1);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  // Exact silence shows that stop() ends the one-shot too, not just the looping clip.
  EXPECT_EQ(rms(run(5)), 0);

  source->play();
  source->playOneShot(a660);
  speaker->setActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(rms(run(5)), 0);
  source->play();  // hidden: refused
  EXPECT_FALSE(source->isPlaying());

  speaker->setActive(true);
  // The object is shown again, so the disabled component alone must be what refuses both kinds of
  // play.
  source->setEnabled(false);
  source->play();
  source->playOneShot(a660);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(rms(run(5)), 0);
  source->setEnabled(true);
  source->play();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, PlayOnShowStartsEachTimeTheObjectIsShown) {
  Object* snore = world.createObject("snore");
  // Hidden before the component is added, so its fields can be set before the first showing.
  snore->setActive(false);
  auto* s = snore->addComponent<AudioSource>();
  s->clip = a440;
  s->loop = true;
  s->playOnShow = true;
  EXPECT_FALSE(s->isPlaying());
  snore->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(amplitudeAt(run(10), 440), 0.2);
  snore->setActive(false);
  EXPECT_EQ(rms(run(2)), 0);
  snore->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  // Showing it again starts the clip from the beginning rather than from where hiding cut it off.
  EXPECT_NEAR(s->timeSeconds(), 0, 1e-6);
}

TEST_F(AudioTest, VolumeScalesAndMuteSilencesWithoutStopping) {
  // The device ramps gain changes over a frame, so each level is measured after one.
  source->clip = a440;
  source->loop = true;
  source->play();
  // The level at full volume is the yardstick: later levels are checked as ratios to it, so the
  // clip's own amplitude drops out.
  double full = rms(run(10));
  source->volume = 0.5f;
  run(1);
  EXPECT_NEAR(rms(run(10)) / full, 0.5, 0.01);
  source->volume = 3;  // plays as 1
  run(1);
  EXPECT_NEAR(rms(run(10)) / full, 1.0, 0.01);

  source->mute = true;
  float before = source->timeSeconds();
  run(1);
  EXPECT_EQ(rms(run(10)), 0);
  EXPECT_TRUE(source->isPlaying());
  // Playback moves on while muted: one frame for the ramp and ten measured make 11 frames, about
  // 0.183 s. The 2 s clip hasn't wrapped by then, so a plain difference works.
  EXPECT_NEAR(source->timeSeconds() - before, 11 * kDt, 1e-4);

  source->mute = false;
  source->volume = 1;
  source->playOneShot(a660, 0.5f);
  run(1);
  auto mixed = run(10);
  // Both tones come from the same capture. The one-shot's own volume of 0.5 leaves it at half the
  // clip's amplitude.
  EXPECT_NEAR(amplitudeAt(mixed, 660) / amplitudeAt(mixed, 440), 0.5, 0.02);
}

TEST_F(AudioTest, ClipsEndOnTimeAndLoopsWrap) {
  AudioClipRef half = sineClip(440, 0.5f);
  struct Case {
    float pitch;
    int framesPlaying;
  };
  // The clip lasts 0.5 s, which is 30 frames at pitch 1 and 15 at pitch 2.
  for (Case c : {Case{1, 30}, Case{2, 15}}) {
    SCOPED_TRACE(c.pitch);
    source->clip = half;
    source->pitch = c.pitch;
    source->play();
    run(c.framesPlaying - 1);
    EXPECT_TRUE(source->isPlaying());
    // The time is a position in the clip, not time elapsed: at pitch 2, 14 frames give about 0.467
    // s.
    EXPECT_NEAR(source->timeSeconds(), (c.framesPlaying - 1) * kDt * c.pitch, 1e-4);
    run(1);
    EXPECT_FALSE(source->isPlaying());
    // A clip that ends by itself goes back to time 0 and frees its voice.
    EXPECT_EQ(source->timeSeconds(), 0);
    EXPECT_EQ(audio->playingVoiceCount(), 0);
  }

  source->pitch = 1;
  source->loop = true;
  source->play();
  auto heard = run(45);
  EXPECT_TRUE(source->isPlaying());
  // 45 frames are 0.75 s. One pass of the 0.5 s clip is taken off, leaving 0.25 s.
  EXPECT_NEAR(source->timeSeconds(), 0.25, 1e-3);
  // Still sounding in the last quarter second, after the clip's end.
  EXPECT_GT(rms(std::vector<float>(heard.end() - 735 * 10, heard.end())), 0.2);

  // Turning looping off takes effect on the voice already playing. It has 0.25 s left, so it lasts
  // 14 more frames and ends on the 15th.
  source->loop = false;
  run(14);
  EXPECT_TRUE(source->isPlaying());
  run(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ChangingTheClipStopsPlaybackAndSeeking) {
  source->clip = a440;
  source->play();
  run(3);
  source->clip = a660;
  // Assigning another clip is enough to stop playback. The new one needs its own play().
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(rms(run(3)), 0);

  source->play();
  // Seeking to 1.9 s of a 2 s clip leaves 0.1 s, or 6 frames: still playing after 5, over after 7.
  source->setTimeSeconds(1.9f);
  EXPECT_NEAR(source->timeSeconds(), 1.9, 1e-6);
  run(5);
  EXPECT_TRUE(source->isPlaying());
  run(2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ManyOneShotsAreCappedAndTheClipSurvives) {
  source->clip = a440;
  source->loop = true;
  source->play();
  // No frame runs in between, so no one-shot can end by itself and the cap has to act. The looping
  // clip is the oldest voice, so dropping simply the oldest would fail the checks below.
  for (int i = 0; i < AudioSystem::kMaxVoices + 40; ++i) source->playOneShot(a660, 0.01f);
  EXPECT_EQ(audio->playingVoiceCount(), AudioSystem::kMaxVoices);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->timeSeconds(), 0, 1e-6);
  run(1);
  EXPECT_GT(source->timeSeconds(), 0);
}

TEST_F(AudioTest, DestroyedSourcesFallSilent) {
  source->clip = a440;
  source->loop = true;
  source->play();
  speaker->destroy();
  // Destroying waits for the end of a frame, so one is run before the voices are counted.
  run(1);
  EXPECT_EQ(audio->playingVoiceCount(), 0);
  EXPECT_EQ(rms(run(3)), 0);
}

TEST(AudioSystemTest, MissingDeviceWarnsAndRunsSilentOnTime) {
  std::vector<std::string> warnings;
  auto old = Log::setSink([&](LogLevel l, std::string_view t) {
    if (l == LogLevel::Warning) warnings.emplace_back(t);
  });
  World world;
  auto* audio = world.addSystem<AudioSystem>(AudioOutput::Device, "no such device here");
  // The sink refers to a local list, so it is put back as soon as the system has been added.
  Log::setSink(old);
  EXPECT_EQ(audio->output(), AudioOutput::Silent);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("silent"), std::string::npos);

  auto* s = world.createObject("s")->addComponent<AudioSource>();
  s->clip = sineClip(440, 0.25f);
  s->play();
  // Without a device, clips still keep time: 0.25 s is 15 frames, so it plays through 14 and ends
  // on the next.
  for (int i = 0; i < 14; ++i) world.runFrame(kDt);
  EXPECT_TRUE(s->isPlaying());
  world.runFrame(kDt);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSystemTest, WithoutAnAudioSystemNothingPlays) {
  World world;
  auto* s = world.createObject("s")->addComponent<AudioSource>();
  s->clip = sineClip(440, 0.25f);
  s->play();
  EXPECT_FALSE(s->isPlaying());
  // The length comes from the clip, so it can be read with no audio system in the world.
  EXPECT_FLOAT_EQ(s->clipLength(), 0.25f);
}

}  // namespace
}  // namespace vb::test
