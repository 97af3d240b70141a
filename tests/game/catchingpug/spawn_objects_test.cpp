// The spawner: copies at a point under a holder, with no rotation, and the
// component's own copies shown with their sound.
#include "game/minigames/catchingpug/spawn_objects.h"

#include <gtest/gtest.h>

#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

// Covers both ways to spawn: the static call, which takes model, point and holder as arguments,
// and the component's call, which reads them from its own fields. A missing model gives null in
// both, and the component also logs which fields it needs.
class SpawnObjectsTest : public MinigameWorld {};

TEST_F(SpawnObjectsTest, ACopyStandsAtThePointUnderTheHolderUnrotated) {
  Object* model = world.createObject("Toy");
  model->transform().setEulerAngles({0, 0, 40});
  model->addComponent<SpriteRenderer>();
  Object* holder = world.createObject("Holder");
  // The holder stands off the origin to tell the two spaces apart: a copy placed relative to it
  // would end at (4, -1, 0).
  holder->transform().setPosition({1, 1, 0});
  Object* copy = SpawnObjects::Spawn(model, {3, -2, 0}, holder);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_EQ(copy->transform().position(), (Vec3{3, -2, 0}));
  EXPECT_FLOAT_EQ(copy->transform().eulerAngles().z, 0);
  EXPECT_TRUE(copy->getComponent<SpriteRenderer>());
  EXPECT_EQ(SpawnObjects::Spawn(nullptr, {}, holder), nullptr);
}

TEST_F(SpawnObjectsTest, TheComponentShowsItsCopyAndPlaysTheSpawnSound) {
  Object* model = world.createObject("Bubble");
  // An inactive model shows that Spawn itself switches the copy on.
  model->setActive(false);
  Object* point = world.createObject("Point");
  point->transform().setPosition({-2, 0.5f, 0});
  Object* gun = world.createObject("Gun");
  auto* spawner = gun->addComponent<SpawnObjects>();
  auto* source = gun->addComponent<AudioSource>();
  spawner->rainsprite = model;
  spawner->Wheretospawn = point;
  spawner->bubblesParent = world.createObject("Bubbles");
  spawner->audioSource = source;
  // 2205 samples at 22050 a second make 0.1 s of sound, still playing when checked because no
  // frame runs in between.
  spawner->spawnClip = AudioClip::fromSamples("pop", 22050, 1, std::vector<std::int16_t>(2205, 1000));
  Object* copy = spawner->Spawn();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->parent(), spawner->bubblesParent.get());
  EXPECT_EQ(copy->transform().position(), (Vec3{-2, 0.5f, 0}));
  EXPECT_TRUE(source->isPlaying());

  spawner->rainsprite.reset();
  EXPECT_EQ(spawner->Spawn(), nullptr);
  EXPECT_TRUE(log.has("needs 'rainsprite' and 'Wheretospawn'"));
}

}  // namespace
}  // namespace vb::test
