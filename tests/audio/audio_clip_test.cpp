/*
 * Writes small sound files and scenes into a temporary asset root and checks how they are loaded,
 * named in scenes, kept playing through a scene change and reported when bad. The fixture swaps in
 * its own root and an empty clip cache before each test and puts the old root back afterwards.
 * Error log lines are collected in a shared list, which the tests read to see that a fault is
 * reported once and with enough detail. The beep is 440 Hz and the hum 330 Hz, so a test can tell
 * by frequency which one is sounding.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/core/asset_checks.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "tests/audio/tone.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// A sine written with libsndfile in the given format.
void writeSine(const fs::path& path, int format, int channels, float hz, float seconds, int rate = 22050) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
  // A failed assertion leaves only this helper. The test is marked as failed but goes on.
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  auto frames = static_cast<std::size_t>(seconds * rate);
  // Samples are interleaved: frame i, channel c sits at i * channels + c, and all channels carry
  // the same sine. Half a second at 22050 Hz is 11025 frames.
  std::vector<float> s(frames * channels);
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) s[i * channels + c] = 0.5f * std::sin(2 * 3.14159265f * hz * i / rate);
  // This call counts frames, not floats, so the channels must not be multiplied in.
  sf_writef_float(f, s.data(), static_cast<sf_count_t>(frames));
  sf_close(f);
}

class AudioFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("vb-audio-" + std::to_string(getpid()));
    fs::create_directories(root / "sounds");
    fs::create_directories(root / "scenes");
    // The old root has to be read before it is replaced, or TearDown could not restore it.
    oldRoot = assetRoot();
    setAssetRoot(root.string());
    // Clips are cached between loads, so one from an earlier test could otherwise stand in for the
    // file written here.
    clearAudioClipCache();
    registerAudioComponents();
    writeSine(root / "sounds/beep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 440, 0.5f);
    writeSine(root / "sounds/hum.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 330, 1.0f);
    // It begins like a WAV file but holds only text, so it exists and yet fails to decode.
    std::ofstream(root / "sounds/broken.wav") << "RIFF but not really a wave file";
    // The sink captures this fixture, so TearDown must put the old one back before the fixture is
    // destroyed. Levels other than Error are dropped.
    oldSink = Log::setSink([this](LogLevel l, std::string_view t) {
      if (l == LogLevel::Error) errors.emplace_back(t);
    });
  }
  void TearDown() override {
    Log::setSink(oldSink);
    setAssetRoot(oldRoot);
    clearAudioClipCache();
    fs::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a scene
  // load reads it.
  void writeScene(const std::string& name, const std::string& text) { std::ofstream(root / "scenes" / name) << text; }

  fs::path root;
  std::string oldRoot;
  Log::Sink oldSink;
  std::vector<std::string> errors;
};

TEST_F(AudioFilesTest, DecodesWavAndOggOnceWithNameAndLength) {
  std::string error;
  AudioClipRef wav = loadAudioClip("sounds/beep.wav", &error);
  ASSERT_TRUE(wav) << error;
  EXPECT_EQ(wav->name(), "beep");
  EXPECT_EQ(wav->channels(), 1);
  EXPECT_EQ(wav->sampleRate(), 22050);
  EXPECT_NEAR(wav->length(), 0.5, 1e-6);
  EXPECT_NEAR(measuredFrequency(std::vector<float>(wav->samples().begin(), wav->samples().end()), 22050), 440, 1);

  AudioClipRef ogg = loadAudioClip("sounds/hum", &error);  // the extension is found
  ASSERT_TRUE(ogg) << error;
  EXPECT_EQ(ogg->name(), "hum");
  EXPECT_EQ(ogg->channels(), 2);
  // The order of these checks matters. Name and channel count are known without decoding, while
  // asking for the length decodes the file, so decoded() must be tested on both sides of length().
  EXPECT_FALSE(ogg->decoded()) << "decoded only when the samples are first needed";
  EXPECT_NEAR(ogg->length(), 1.0, 1e-3);
  EXPECT_TRUE(ogg->decoded());

  // Loading the same path again must give the clip already held, not a second copy.
  EXPECT_EQ(loadAudioClip("sounds/beep.wav"), wav);
}

TEST_F(AudioFilesTest, MissingAndBrokenFilesSayWhy) {
  struct Case {
    const char* path;
    const char* reason;
  };
  for (Case c : {Case{"sounds/none.ogg", "no such file"}, Case{"sounds/broken.wav", "not a readable"}}) {
    // A fresh string for each case, so the first reason can't satisfy the second check.
    std::string error;
    EXPECT_FALSE(loadAudioClip(c.path, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(AudioFilesTest, SceneFilesNameClipsByPath) {
  World world;
  LoadReport report;
  // The scene text is passed in directly. The path only labels it, and must turn up in the error
  // message below.
  auto roots = readSceneText(world, "scenes/test.json", R"({ "objects": [
      { "name": "Radio", "components": [ { "type": "AudioSource", "clip": "sounds/hum.ogg", "loop": true,
                                           "volume": 0.5, "pitch": 1.5, "mute": true, "playOnShow": true } ] },
      { "name": "Bad", "components": [ { "type": "AudioSource", "clip": "sounds/gone.wav" } ] } ] })",
                             report);
  ASSERT_EQ(roots.size(), 2u);
  auto* radio = roots[0]->getComponent<AudioSource>();
  ASSERT_NE(radio, nullptr);
  ASSERT_TRUE(radio->clip);
  EXPECT_EQ(radio->clip->name(), "hum");
  EXPECT_TRUE(radio->loop);
  EXPECT_TRUE(radio->mute);
  EXPECT_TRUE(radio->playOnShow);
  EXPECT_FLOAT_EQ(radio->volume, 0.5f);
  EXPECT_FLOAT_EQ(radio->pitch, 1.5f);

  // A missing clip counts as one error but doesn't stop the load: both objects are built, and the
  // bad source is left without a clip.
  EXPECT_EQ(report.errors, 1);
  ASSERT_EQ(errors.size(), 1u);
  // The single message has to name the scene, the object, the field, the clip's path and the
  // reason.
  for (const char* part : {"scenes/test.json", "Bad", "clip", "sounds/gone.wav", "no such file"})
    EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
  EXPECT_FALSE(roots[1]->getComponent<AudioSource>()->clip);
}

TEST_F(AudioFilesTest, KeptSourcesPlayOnAcrossSceneLoads) {
  writeScene("first.json", R"({ "objects": [
      { "name": "Music", "components": [ { "type": "AudioSource", "clip": "sounds/hum.ogg", "loop": true,
                                           "playOnShow": true } ] },
      { "name": "Effect", "components": [ { "type": "AudioSource", "clip": "sounds/beep.wav", "loop": true,
                                            "playOnShow": true } ] } ] })");
  writeScene("second.json", R"({ "objects": [ { "name": "Empty" } ] })");
  World world;
  auto* audio = world.addSystem<AudioSystem>(AudioOutput::Loopback);
  audio->setCapture(true);
  auto& scenes = SceneManager::of(world);
  scenes.setBuildList({"scenes/first.json", "scenes/second.json"});
  ASSERT_TRUE(scenes.loadNow("first"));
  Object* music = world.find("Music");
  ASSERT_NE(music, nullptr);
  // Marked before the next load starts, which would otherwise remove Music along with Effect.
  world.keepAcrossLoads(*music);
  EXPECT_EQ(audio->playingVoiceCount(), 2);

  scenes.loadScene("second");
  // These frames let the requested load finish before the world is examined.
  for (int i = 0; i < 3; ++i) world.runFrame(1 / 60.0f);
  ASSERT_EQ(world.find("Effect"), nullptr);
  // The pointer must be unchanged: the object itself is carried over, not built again.
  ASSERT_EQ(world.find("Music"), music);
  EXPECT_TRUE(music->getComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(audio->playingVoiceCount(), 1);

  // Drops what was captured before and during the change, when the beep was still sounding. Only
  // then can the 440 Hz check show that it has stopped.
  audio->clearCaptured();
  for (int i = 0; i < 10; ++i) world.runFrame(1 / 60.0f);
  auto heard = channel(audio->captured());
  EXPECT_GT(toneAmplitude(heard, 330, audio->sampleRate()), 0.2);
  EXPECT_LT(toneAmplitude(heard, 440, audio->sampleRate()), 0.01);
  EXPECT_TRUE(errors.empty());
}

TEST_F(AudioFilesTest, AssetCheckReportsEveryBadSound) {
  addAudioAssetChecks();
  // The folder also holds a good WAV and a good OGG file, so a result of 1 shows that those pass.
  EXPECT_EQ(runAssetChecks(), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("sounds/broken.wav"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace vb::test
