#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"
#include "tests/anim/fixtures.h"

namespace vb::test {
namespace {

// The figure on a screen-space overlay canvas, at the centre of a 200 x 200 screen.
class SkeletonOnCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    render = world.addSystem<RenderSystem>(RenderSystem::createHeadless(200, 200, false));
    world.addSystem<CanvasSystem>();
    Object* canvasObject = world.createObject("Canvas");
    canvasObject->addComponent<Canvas>();
    Object* dancer = world.createObject("DancingElf", canvasObject);
    dancer->addComponent<RectTransform>()->sizeDelta = {100, 100};
    anim = dancer->addComponent<SkeletonAnimation>();
    anim->setSkeletonData(parseFigure());
    graphic = dancer->addComponent<SkeletonGraphic>();
    graphic->scale = 40;
    graphic->color = Color{1, 1, 0, 1};
  }
  // Colour of a pixel (origin bottom-left) as 0xRRGGBB.
  unsigned pixel(int x, int y) {
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(render->readPixels(x, y, 1, 1, px));
    return px.size() < 3 ? 0 : (px[0] << 16) | (px[1] << 8) | px[2];
  }
  World world;
  RenderSystem* render = nullptr;
  SkeletonAnimation* anim = nullptr;
  SkeletonGraphic* graphic = nullptr;
};

TEST_F(SkeletonOnCanvasTest, MeshIsTheSkeletonInCanvasUnits) {
  UIMesh mesh;
  graphic->populateMesh(mesh, 1);
  ASSERT_EQ(mesh.vertices().size(), 12u) << "body, arm and hat";
  // The body: 1 x 1 around (0, 1), 40 canvas units a skeleton unit.
  EXPECT_EQ(mesh.vertices()[0].position, (Vec2{-20, 20}));
  EXPECT_EQ(mesh.vertices()[2].position, (Vec2{20, 60}));
  EXPECT_EQ(mesh.vertices()[4].color.g, 0) << "the red arm stays red under yellow";
  EXPECT_EQ(mesh.vertices()[0].color.b, 0) << "the white body turns yellow";
}

TEST_F(SkeletonOnCanvasTest, DancesOnTheCanvas) {
  anim->setAnimation(0, "wave", false);
  world.runFrame(kDt);
  EXPECT_EQ(pixel(100, 140), 0xFFFF00u) << "the body, above the element's centre";
  EXPECT_NE(pixel(100, 90), 0xFFFF00u) << "nothing below the skeleton's origin";
  // By the end of "wave" the arm points up from the body's right edge.
  runFrames(world, 60);
  EXPECT_EQ(pixel(122, 170), 0xFF0000u) << "the red arm";
  EXPECT_NE(pixel(140, 170), 0xFF0000u);
}

}  // namespace
}  // namespace vb::test
