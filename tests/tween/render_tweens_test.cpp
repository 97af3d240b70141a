/*
 * Puts a sprite tween or a camera tween on an object that also has a transform tween, and kills by
 * component to show which tweens count as the component's own.
 */
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/tween/tween_fixture.h"

namespace vb::test {
namespace {

TEST_F(TweenTest, SpriteColourAndFadeBelongToTheSprite) {
  auto* sprite = object->addComponent<SpriteRenderer>();
  sprite->color = {1, 0, 0, 1};
  Tween::fadeTo(*sprite, 0, 0.3f).ease(Ease::Linear);
  Tween::scaleTo(t(), 2.0f, 0.3f);
  seconds(0.15f);
  EXPECT_EQ(sprite->color.r, 1) << "a fade keeps the colour";
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
  EXPECT_EQ(Tween::killTweensOf(*sprite), 1) << "the transform's tween is another target";
  EXPECT_EQ(Tween::countTweensOf(t()), 1);
  Tween::colorTo(*sprite, {1, 1, 1, 0}, 0.25f).ease(Ease::Linear);
  seconds(0.25f);
  EXPECT_EQ(sprite->color, Color(1, 1, 1, 0));
}

TEST_F(TweenTest, CameraSizeAndPosition) {
  auto* camera = object->addComponent<Camera>();
  camera->orthographicSize = 5;
  Tween::orthoSizeTo(*camera, 6.22f, 0.6f);
  Tween::moveTo(camera->transform(), {1, 2, -15}, 0.6f);
  seconds(0.3f);
  // The size follows the default OutQuad, 0.75 at half time: 5 + 1.22 * 0.75 = 5.915.
  EXPECT_NEAR(camera->orthographicSize, 5 + 1.22f * 0.75f, 1e-3f);
  EXPECT_EQ(Tween::killTweensOf(*camera), 1) << "kills the size tween only";
  seconds(0.3f);
  // Still the half-way value, since a plain kill does not finish the tween.
  EXPECT_NEAR(camera->orthographicSize, 5 + 1.22f * 0.75f, 1e-3f);
  EXPECT_EQ(camera->transform().position(), Vec3(1, 2, -15));
}

}  // namespace
}  // namespace vb::test
