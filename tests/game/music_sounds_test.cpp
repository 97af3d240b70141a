// The small sound components: a one-shot that outlives its scene, and a
// trigger sound that waits for its clip to nearly end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/model/music/sound_detector.h"
#include "game/model/music/sound_transition.h"

namespace vb::test {
namespace {

using Model::soundDetector;
using Model::SoundTransition;

// Tries two small sound components against generated clips on a silent audio system, where only
// the length of a clip matters. The one-shot leaves its parent for the persistent scene when
// played and removes itself after its clip; the trigger sound blocks itself through canSound on a
// contact and is freed again as time passes. run() steps the world so that each test can look just
// before and just after such a change.
constexpr float kSoundFrame = 1 / 60.0f;

AudioClipRef clipOf(float seconds) {
  return AudioClip::fromFloats("c", 8000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.1f));
}

class MusicSoundsTest : public ::testing::Test {
 protected:
  MusicSoundsTest() { world.addSystem<AudioSystem>(AudioOutput::Silent); }
  void run(float seconds) {
    // The small margin keeps rounding in the summed steps from adding a frame: 0.5 s is 30 frames.
    for (float t = 0; t < seconds - 1e-4f; t += kSoundFrame) world.runFrame(kSoundFrame);
  }
  World world;
};

TEST_F(MusicSoundsTest, AOneShotOutlivesItsSceneAndGoesWhenItEnds) {
  Object* parent = world.createObject("screen");
  Object* o = world.createObject("whoosh", parent);
  auto* transition = o->addComponent<SoundTransition>();
  transition->sound = clipOf(0.5f);
  world.runFrame(kSoundFrame);
  ASSERT_TRUE(transition->soundSource);
  EXPECT_FALSE(transition->soundSource->isPlaying()) << "it waits for playSound";
  EXPECT_FALSE(transition->isInit);

  transition->playSound();
  EXPECT_TRUE(transition->isInit);
  EXPECT_EQ(o->parent(), nullptr);
  EXPECT_EQ(o->sceneId(), kPersistentScene);
  // 0.3 s is inside the 0.5 s clip; the 0.4 s that follow take it to 0.7 s, past the end.
  run(0.3f);
  EXPECT_NE(world.find("whoosh"), nullptr);
  run(0.4f);
  EXPECT_EQ(world.find("whoosh"), nullptr);
}

TEST_F(MusicSoundsTest, SetSoundPutsTheClipOnOneSourceAndANoClipOneShotStays) {
  Object* o = world.createObject("later");
  auto* transition = o->addComponent<SoundTransition>();
  world.runFrame(kSoundFrame);
  transition->playSound();
  EXPECT_FALSE(transition->isInit);
  run(0.2f);
  EXPECT_NE(world.find("later"), nullptr) << "without a clip nothing is played and nothing removed";

  AudioClipRef clip = clipOf(0.2f);
  transition->setSound(clip);
  // Set twice on purpose: the second call must reuse the source and not add another.
  transition->setSound(clip);
  EXPECT_EQ(o->getComponents<AudioSource>().size(), 1u);
  EXPECT_EQ(transition->soundSource->clip, clip);
  EXPECT_FALSE(transition->soundSource->playOnShow);
}

TEST_F(MusicSoundsTest, ATriggerSoundRestartsOnlyNearTheEndOfItsClip) {
  struct Case {
    // The 2 s clip is still blocked at 1.6 s and free at 1.72 s, so the trigger opens between 0.4
    // and 0.28 s before the end. The 0.2 s clip is shorter than that and frees itself within two
    // frames; its blockedAt of 0 skips the check in the middle.
    float clipSeconds, blockedAt, freeAt;
  } cases[] = {{2.0f, 1.6f, 1.72f}, {0.2f, 0.0f, 2 * kSoundFrame}};
  for (const auto& c : cases) {
    Object* o = world.createObject("bell");
    auto* source = o->addComponent<AudioSource>();
    source->clip = clipOf(c.clipSeconds);
    auto* area = o->addComponent<BoxCollider2D>();
    auto* detector = o->addComponent<soundDetector>();
    EXPECT_EQ(detector->Audio.get(), source);

    detector->onTriggerEnter(*area);
    EXPECT_FALSE(detector->canSound) << c.clipSeconds;
    EXPECT_TRUE(source->isPlaying());
    if (c.blockedAt > 0) {
      run(c.blockedAt);
      EXPECT_FALSE(detector->canSound) << c.clipSeconds;
      const float position = source->timeSeconds();
      detector->onTriggerEnter(*area);
      EXPECT_FLOAT_EQ(source->timeSeconds(), position) << "a contact while blocked does not restart it";
    }
    run(c.freeAt - c.blockedAt);
    EXPECT_TRUE(detector->canSound) << c.clipSeconds;
    o->destroy();
    world.flushDestroys();
  }
}

TEST_F(MusicSoundsTest, HidingDuringTheWaitLeavesTheTriggerReady) {
  Object* o = world.createObject("bell");
  o->addComponent<AudioSource>()->clip = clipOf(2);
  auto* area = o->addComponent<BoxCollider2D>();
  auto* detector = o->addComponent<soundDetector>();
  detector->onTriggerEnter(*area);
  run(0.5f);
  // Only 0.5 s of the 2 s clip has passed, so time alone cannot have freed the trigger; hiding and
  // showing must do it.
  o->setActive(false);
  o->setActive(true);
  EXPECT_TRUE(detector->canSound);
}

}  // namespace
}  // namespace vb::test
