// The music player: creation from its audio source, tracks by catalogue index,
// fades, and the stored on/off switch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/engine_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "game/model/music/music_manager.h"
#include "game/register.h"
#include "tests/support/log_capture.h"

namespace vb::test {
namespace {

using Model::MusicManager;

// Runs the music player on a silent audio system and checks which clip its source holds, how loud
// it is and how far it has played. makePlayer() assembles a player from generated clips, and run()
// moves time on in 60ths of a second so that a fade can be sampled halfway. The player instance
// and the settings that store its switch are global, so the fixture deals with both around each
// test. The last test takes its player from the main scene instead.
constexpr float kFrame = 1 / 60.0f;

// A mono clip at a constant level of 0.1, 8000 samples a second: 4 s make 32,000 samples. Tests
// tell clips apart by reference or name, not by their sound.
AudioClipRef clipOf(const std::string& name, float seconds) {
  return AudioClip::fromFloats(name, 8000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.1f));
}

class MusicPlayerTest : public ::testing::Test {
 protected:
  MusicPlayerTest() {
    // Done before a player exists, because a new player reads its switch from this store.
    SettingsStore::global().useMemory();
    world.addSystem<AudioSystem>(AudioOutput::Silent);
    for (int i = 0; i < 5; ++i) tracks.push_back(clipOf("track" + std::to_string(i), 4));
  }
  ~MusicPlayerTest() override {
    // The player lives in the persistent scene and is reached through a static, so it is destroyed
    // by hand, and flushed at once while the world still stands.
    if (MusicManager::instance) MusicManager::instance->object().destroy();
    world.flushDestroys();
    SettingsStore::global().useMemory();
  }

  // A player as the scene makes it: the source first, with the default clip.
  MusicManager* makePlayer(bool playOnShow = true, float volume = 0.6f, const char* name = "music") {
    Object* o = world.createObject(name);
    // Inactive while it is put together, so nothing starts before the clip, volume and tracks are
    // set; activating it last starts a finished player.
    o->setActive(false);
    auto* source = o->addComponent<AudioSource>();
    source->clip = defaultClip;
    source->volume = volume;
    source->playOnShow = playOnShow;
    auto* player = o->addComponent<MusicManager>();
    player->tracks = tracks;
    o->setActive(true);
    return player;
  }
  void run(float seconds) {
    // The steps are summed as floats, so rounding can add a frame; checks in the middle of a fade
    // therefore allow a tolerance.
    for (float t = 0; t < seconds; t += kFrame) world.runFrame(kFrame);
  }

  World world;
  std::vector<AudioClipRef> tracks;
  AudioClipRef defaultClip = clipOf("default", 4);
};

TEST_F(MusicPlayerTest, CreationTakesTheSourceAndLaterPlayersRemoveThemselves) {
  MusicManager* player = makePlayer();
  AudioSource* source = player->sound.get();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(MusicManager::instance.get(), player);
  EXPECT_EQ(player->defaultTrack, defaultClip);
  EXPECT_TRUE(source->loop) << "the player forces looping";
  EXPECT_FLOAT_EQ(player->volume, 0.6f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(player->isEnabled());
  EXPECT_EQ(player->object().sceneId(), kPersistentScene);

  // The address serves for comparison only: the second player removes itself in the next frame and
  // must not be used after that.
  Object* second = &makePlayer(true, 1, "second")->object();
  world.runFrame(kFrame);
  EXPECT_EQ(MusicManager::instance.get(), player);
  EXPECT_EQ(world.find("second"), nullptr);
  EXPECT_NE(second, &player->object());
}

TEST_F(MusicPlayerTest, APlayerWithoutAudioSourceSaysSoAndIgnoresCalls) {
  // The capture has to exist before the component is added, because the message is logged on
  // creation.
  LogCapture log;
  Object* o = world.createObject("bare");
  auto* player = o->addComponent<MusicManager>();
  EXPECT_TRUE(log.has("Require a AudioSource component"));
  player->tracks = tracks;
  player->playTrack(1, 0);
  player->enabled(true);
  EXPECT_FALSE(player->isEnabled());
}

TEST_F(MusicPlayerTest, TracksByCatalogueIndexFallBackToTheDefault) {
  MusicManager* player = makePlayer(false);
  AudioSource* source = player->sound.get();
  // Five tracks and the default clip.
  EXPECT_EQ(player->totalTracks(), 6);
  // Indexes 0 to 4 are the tracks; 5 is the first one past the end, and 7 and -1 lie further out
  // on either side.
  struct Case {
    int index;
    AudioClipRef expected;
  } cases[] = {{3, tracks[3]}, {0, tracks[0]}, {4, tracks[4]}, {5, defaultClip}, {7, defaultClip}, {-1, defaultClip}};
  for (const auto& c : cases) {
    // This player starts silent, so each round first gets track 1 going; the case under test is a
    // change of track while music plays.
    player->playTrack(1, 0);
    world.runFrame(kFrame);
    ASSERT_TRUE(source->isPlaying());
    player->playTrack(c.index, 0);
    EXPECT_EQ(source->clip, c.expected) << "index " << c.index;
    EXPECT_TRUE(source->isPlaying()) << "the new clip starts while music was playing, index " << c.index;
    world.runFrame(kFrame);
    EXPECT_LT(source->timeSeconds(), 0.1f) << "the new clip plays from its start, index " << c.index;
  }
}

TEST_F(MusicPlayerTest, PlayWhilePlayingAndStopWhileStoppedDoNothing) {
  MusicManager* player = makePlayer();
  AudioSource* source = player->sound.get();
  run(0.5f);
  const float position = source->timeSeconds();
  // A fade-in started by mistake would show as a running routine, a volume away from 0.6 or a
  // position back at the start.
  player->Play(0.5f);
  EXPECT_FALSE(player->isRoutineRunning("fadePlay"));
  EXPECT_FLOAT_EQ(source->volume, 0.6f);
  EXPECT_FLOAT_EQ(source->timeSeconds(), position);

  player->Stop(0);
  EXPECT_FALSE(source->isPlaying());
  player->Stop(1);
  EXPECT_FALSE(player->isRoutineRunning("fadeStop"));
}

TEST_F(MusicPlayerTest, AFadeOutReachesSilenceStopsAndRestoresTheVolume) {
  MusicManager* player = makePlayer(true, 0.6f);
  AudioSource* source = player->sound.get();
  world.runFrame(kFrame);
  // The fade is linear: 0.6 falls to 0.3 after half a second and to about 0.012 after 0.98 s, and
  // the last 0.1 s passes its end.
  player->Stop(1);
  run(0.5f);
  EXPECT_NEAR(source->volume, 0.3f, 0.03f);
  EXPECT_TRUE(source->isPlaying());
  run(0.48f);
  EXPECT_LT(source->volume, 0.03f);
  run(0.1f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, 0.6f) << "the next play starts at the player's volume";
  EXPECT_FALSE(player->isRoutineRunning("fadeStop"));
}

TEST_F(MusicPlayerTest, AFadeInRisesToThePlayersVolume) {
  MusicManager* player = makePlayer(false, 0.8f);
  AudioSource* source = player->sound.get();
  // The source was made at 0.8 but the player is now set to 0.5, and the fade aims at the player's
  // value: 0.25 halfway, then 0.5.
  player->setVolume(0.5f);
  world.runFrame(kFrame);
  player->Play(1);
  EXPECT_TRUE(source->isPlaying());
  run(0.5f);
  EXPECT_NEAR(source->volume, 0.25f, 0.03f);
  run(0.6f);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_FALSE(player->isRoutineRunning("fadePlay"));
}

TEST_F(MusicPlayerTest, TheSwitchIsStoredAndReadAtTheNextLaunch) {
  MusicManager* player = makePlayer();
  player->enabled(false);
  // The fallback of -1 tells a switch that was never stored from one stored as off, which is 0.
  EXPECT_EQ(SettingsStore::global().getInt(MusicManager::CONFIG_KEY, -1), 0);
  EXPECT_FALSE(player->isEnabled());
  EXPECT_FALSE(player->sound->isPlaying());

  // A new launch on the same settings starts switched off, and stays silent.
  player->object().destroy();
  // The old player must be gone before the next is made, or the new one would find it and remove
  // itself.
  world.flushDestroys();
  player = makePlayer();
  AudioSource* source = player->sound.get();
  EXPECT_FALSE(player->isEnabled());
  world.runFrame(kFrame);
  // While switched off, this chooses the clip without playing it; switching on below then starts
  // that same track.
  player->playTrack(2, 0);
  EXPECT_FALSE(source->isPlaying());

  player->enabled(true);
  EXPECT_EQ(SettingsStore::global().getInt(MusicManager::CONFIG_KEY, -1), 1);
  EXPECT_TRUE(player->isEnabled());
  EXPECT_TRUE(source->isPlaying()) << "switching on plays at once";
  EXPECT_EQ(source->clip, tracks[2]);
}

TEST_F(MusicPlayerTest, MuteSilencesWithoutStopping) {
  MusicManager* player = makePlayer();
  player->mute(true);
  run(0.2f);
  EXPECT_TRUE(player->sound->mute);
  EXPECT_TRUE(player->sound->isPlaying());
  player->mute(false);
  EXPECT_FALSE(player->sound->mute);
}

TEST_F(MusicPlayerTest, TheMainScenesPlayerHoldsTracksOneToSixByTheirNumbers) {
  // The component types must be registered before the scene that uses them is loaded.
  registerEngineComponents();
  registerGameComponents();
  Screen::set(1280, 720, 1);
  ASSERT_TRUE(SceneManager::of(world).loadNow("scenes/main.json"));
  MusicManager* player = MusicManager::instance.get();
  ASSERT_NE(player, nullptr);
  // Seven entries for six numbered tracks: track n stands at entry n, so the numbers count from 1
  // and entry 0 is not one of them.
  ASSERT_EQ(player->tracks.size(), 7u);
  for (int n = 1; n <= 6; ++n) {
    ASSERT_TRUE(player->tracks[static_cast<std::size_t>(n)]) << n;
    EXPECT_EQ(player->tracks[static_cast<std::size_t>(n)]->name(), "track" + std::to_string(n));
    EXPECT_GT(player->tracks[static_cast<std::size_t>(n)]->length(), 3.0f) << "a loop of a few seconds";
  }
  AudioSource* source = player->sound.get();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying()) << "music starts with the scene";
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(player->volume, 0.75f);
  player->playTrack(6, 0);
  EXPECT_EQ(source->clip->name(), "track6");
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace vb::test
