#include <gtest/gtest.h>

#include <array>

#include "engine/anim/attachment.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/anim/skin.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/anim/fixtures.h"

namespace vb::test {
namespace {

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = world.createObject("camera")->addComponent<Camera>();
    Object* o = world.createObject("figure");
    o->transform().setPosition({10, 0, 0});
    o->transform().setLocalScale(Vec3{2, 2, 1});
    anim = o->addComponent<SkeletonAnimation>();
    anim->setSkeletonData(parseFigure());
    renderer = o->addComponent<SkeletonRenderer>();
    list.begin(Affine2{});  // world units are pixels here
  }
  // Corner i of quad q, as drawn.
  Vec2 corner(int q, int i) const {
    const DrawVertex& v = list.vertices()[q * 4 + i];
    return {v.x, v.y};
  }
  World world;
  Camera* camera = nullptr;
  SkeletonAnimation* anim = nullptr;
  SkeletonRenderer* renderer = nullptr;
  DrawList list;
};

TEST_F(DrawTest, DrawsSlotsInOrderPlacedByBonesAndTheObject) {
  renderer->submit(list, *camera);
  ASSERT_EQ(list.triangleCount(), 6) << "body, arm and hat";
  // The body: a 1 x 1 box at the body bone (0, 1), doubled by the object's scale, moved by 10.
  EXPECT_EQ(corner(0, 0), (Vec2{9, 1}));
  EXPECT_EQ(corner(0, 2), (Vec2{11, 3}));
  // The arm: 0.5 x 0.2 centred 0.25 along the arm bone (0.5, 1).
  EXPECT_EQ(corner(1, 0), (Vec2{11, 1.8f}));
  EXPECT_EQ(corner(1, 2), (Vec2{12, 2.2f}));
  const DrawVertex& arm = list.vertices()[4];
  EXPECT_EQ((std::array<int, 4>{arm.r, arm.g, arm.b, arm.a}), (std::array<int, 4>{255, 0, 0, 255}));
  Rect b = renderer->boundsWorld();
  EXPECT_FLOAT_EQ(b.x, 9);
  EXPECT_FLOAT_EQ(b.w, 3);
  EXPECT_FLOAT_EQ(b.y, 1);
  EXPECT_FLOAT_EQ(b.h, 2.7f) << "up to the top of the hat";
}

TEST_F(DrawTest, FollowsThePoseAndTintsAndSkipsWhatIsHidden) {
  anim->setAnimation(0, "wave", false);
  runFrames(world, 60);  // the arm turned 90 degrees, the hat hidden
  renderer->color = Color{1, 1, 1, 0.5f};
  renderer->submit(list, *camera);
  ASSERT_EQ(list.triangleCount(), 4);
  // The arm now points up from (11, 3): x across 10.8..11.2, y from 3 to 4.
  EXPECT_NEAR(corner(1, 0).x, 11.2f, 1e-4);
  EXPECT_NEAR(corner(1, 0).y, 3, 1e-4);
  EXPECT_NEAR(corner(1, 2).x, 10.8f, 1e-4);
  EXPECT_NEAR(corner(1, 2).y, 4, 1e-4);
  EXPECT_EQ(list.vertices()[4].a, 128);
}

TEST_F(DrawTest, SpriteAttachmentsDrawTheirTextureAtTheAttachmentSize) {
  std::vector<std::uint8_t> pixels(4 * 2 * 4, 255);
  auto picture = Sprite::fromTexture(Texture::fromPixels(4, 2, pixels.data()), {}, {0, 0}, 100, "hat");
  int hat = anim->skeleton()->findSlotIndex("hat");
  auto skin = anim->findSkin("default")->copy("custom-skin");
  skin->setAttachment(hat, "construction-hat",
                      anim->findSkin("default")->attachment(hat, "construction-hat")->cloneWithSprite(picture));
  anim->setSkin(skin);
  renderer->submit(list, *camera);
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_EQ(list.batches()[1].texture, picture->texture.get());
  // The hat's own size, 0.04 x 0.02, centred at (0, 0.7) above the body bone, even with a corner pivot.
  EXPECT_NEAR(corner(2, 0).x, 10 - 0.04f, 1e-4);
  EXPECT_NEAR(corner(2, 0).y, 2 * 1.7f - 0.02f, 1e-4);
  EXPECT_NEAR(corner(2, 2).x, 10 + 0.04f, 1e-4);
  EXPECT_NEAR(corner(2, 2).y, 2 * 1.7f + 0.02f, 1e-4);
}

TEST_F(DrawTest, WithoutAnAnimationItWarnsOnceAndDrawsNothing) {
  Object* o = world.createObject("empty");
  auto* lonely = o->addComponent<SkeletonRenderer>();
  LogLines warnings;
  lonely->submit(list, *camera);
  lonely->submit(list, *camera);
  EXPECT_EQ(list.triangleCount(), 0);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(warnings.lines[0], "object 'empty': SkeletonRenderer has no SkeletonAnimation to draw");
}

}  // namespace
}  // namespace vb::test
