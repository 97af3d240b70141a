/*
 * Checks components that tie an object's life to a sound or a particle effect, and one that
 * cancels inherited rotation. The fixture adds an audio system with loopback output, so that
 * sounds play and end as the world is stepped. Objects that should vanish are watched through
 * Handle, which turns false once its object is gone, where a raw pointer would dangle. Removal
 * shows up only after frames have run, so the tests step the world before they look.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/render/particle_system.h"
#include "game/helpers/auto_destroy_audio.h"
#include "game/helpers/auto_destroy_audio_object.h"
#include "game/helpers/auto_destroy_particle_system.h"
#include "game/helpers/force_rotation_identity.h"
#include "tests/game/helpers_fixture.h"

namespace vb::test {
namespace {

class HelpersSelfRemoving : public HelperTest {
 protected:
  HelpersSelfRemoving() { world.addSystem<AudioSystem>(AudioOutput::Loopback); }
  // A clip of `seconds` of a quiet tone.
  static AudioClipRef clip(const std::string& name, float seconds) {
    // One channel at 44100 samples a second: 0.1 s gives 4410 samples.
    return AudioClip::fromFloats(name, 44100, 1, std::vector<float>(static_cast<std::size_t>(44100 * seconds), 0.2f));
  }
};

TEST_F(HelpersSelfRemoving, SoundOutlivesItsStarterAndRemovesItselfWhenDone) {
  Object* balloon = world.createObject("balloon");
  // Inactive until the clip is set, because activation creates the sound's own object and names it
  // after the clip; with no clip the name would be "none".
  balloon->setActive(false);
  auto* sound = balloon->addComponent<AutoDestroyAudio>();
  sound->audioClip = clip("pop", 0.1f);
  balloon->setActive(true);
  Handle<Object> holder = sound->gameObjectAudio;
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->parent(), nullptr);  // at the top of the scene, not under the balloon
  EXPECT_EQ(holder->name(), "pop");
  frames(10);
  EXPECT_TRUE(holder);  // waits while unplayed

  sound->Play();
  balloon->destroy();  // the starter goes at once
  frames(2);
  ASSERT_TRUE(holder);
  EXPECT_TRUE(holder->getComponent<AudioSource>()->isPlaying());
  // The clip lasts 0.1 s, so another 0.2 s is enough to run past its end and through the removal.
  seconds(0.2f);
  EXPECT_FALSE(holder);  // gone once the sound ended
}

TEST_F(HelpersSelfRemoving, SoundObjectWithoutAClipIsNamedNoneAndDestroyRemovesIt) {
  Object* starter = world.createObject("starter");
  auto* sound = starter->addComponent<AutoDestroyAudio>();
  frames(1);
  ASSERT_TRUE(sound->gameObjectAudio);
  EXPECT_EQ(sound->gameObjectAudio->name(), "none");
  sound->destroy();
  frames(1);
  EXPECT_FALSE(sound->gameObjectAudio);
  EXPECT_NE(starter->getComponent<AutoDestroyAudio>(), nullptr);  // the component itself stays
}

TEST_F(HelpersSelfRemoving, ParticleEffectRemovesItselfAndOptionallyItsParent) {
  for (bool withParent : {false, true}) {
    SCOPED_TRACE(withParent);
    Object* holder = world.createObject("holder");
    Object* fx = world.createObject("sparkle", holder);
    auto* particles = fx->addComponent<ParticleSystem>();
    particles->looping = false;
    particles->duration = 0.2f;
    // Emission ends after 0.2 s and the last particle lives 0.1 s more, so the effect is over at
    // about 0.3 s. The six frames below fall before that, the further 0.5 s well after it.
    particles->startLifetime = FloatRange{0.1f};
    particles->play();
    fx->addComponent<AutoDestroyParticleSystem>()->DestroyParent = withParent;
    Handle<Object> h(fx), p(holder);
    frames(6);
    EXPECT_TRUE(h);  // still playing
    seconds(0.5f);
    EXPECT_FALSE(h);
    EXPECT_EQ(static_cast<bool>(p), !withParent);
  }
}

TEST_F(HelpersSelfRemoving, ForceRotationIdentityKeepsAnObjectUpright) {
  Object* parent = world.createObject("wheel");
  Object* seat = world.createObject("seat", parent);
  seat->transform().setLocalPosition({1, 0, 0});
  seat->addComponent<ForceRotationIdentity>();
  // A quarter turn about z carries the seat from (1, 0) to (0, 1). Its position must follow the
  // wheel, so y becomes 1, while its own world angle must be back at 0 after a frame.
  parent->transform().setEulerAngles({0, 0, 90});
  frames(1);
  EXPECT_NEAR(seat->transform().eulerAngles().z, 0, 1e-3);
  EXPECT_NEAR(seat->transform().position().y, 1, 1e-4);  // carried round, not turned
}

}  // namespace
}  // namespace vb::test
