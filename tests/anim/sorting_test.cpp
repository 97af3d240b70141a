/*
 * Checks the draw order of a skeleton and a sprite that overlap, by rendering a frame and reading
 * the middle pixel. Both fill the centre of the view, so the colour tells which one ended up on
 * top: green for the sprite, red for the skeleton. The list of sorting layers does not belong to
 * the world, so it is set before each test and put back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/anim/fixtures.h"

namespace vb::test {
namespace {

// A skeleton and a green sprite in the same place, drawn by the software backend.
class SortingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SortingLayers::set({"Default", "Front"});
    render = world.addSystem<RenderSystem>(RenderSystem::createHeadless(40, 40, false));
    Object* cam = world.createObject("camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 1, -10});
    cam->addComponent<Camera>()->orthographicSize = 1;

    std::vector<std::uint8_t> green(4 * 4 * 4);
    // Four bytes a pixel: setting the second and fourth gives opaque green and leaves red and blue
    // at 0.
    for (std::size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    sprite = world.createObject("sprite")->addComponent<SpriteRenderer>();
    // Four pixels at 4 per unit make a 1 x 1 box, the same size as the figure's body.
    sprite->sprite = Sprite::fromTexture(Texture::fromPixels(4, 4, green.data()), {}, {0.5f, 0.5f}, 4);
    sprite->object().transform().setPosition({0, 1, 0});

    // The figure's body: a white 1 x 1 box around (0, 1), tinted red.
    Object* figure = world.createObject("figure");
    figure->addComponent<SkeletonAnimation>()->setSkeletonData(parseFigure());
    skeleton = figure->addComponent<SkeletonRenderer>();
    skeleton->color = Color{1, 0, 0, 1};
  }
  // Without this the "Front" layer would stay registered for tests that run later in the same
  // process.
  void TearDown() override { SortingLayers::set({"Default"}); }
  // Colour at the middle of the screen, as 0xRRGGBB.
  unsigned centre() {
    world.runFrame(kDt);
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(render->readPixels(20, 20, 1, 1, px));
    // A failed read yields 0, black, which matches neither expected colour.
    return px.size() < 3 ? 0 : (px[0] << 16) | (px[1] << 8) | px[2];
  }
  World world;
  RenderSystem* render = nullptr;
  SpriteRenderer* sprite = nullptr;
  SkeletonRenderer* skeleton = nullptr;
};

TEST_F(SortingTest, SkeletonHonoursItsRenderersLayerAndOrder) {
  sprite->sortingOrder = 5;
  EXPECT_EQ(centre(), 0x00FF00u) << "order 5 over order 0";
  skeleton->sortingOrder = 6;
  EXPECT_EQ(centre(), 0xFF0000u) << "order 6 over order 5";
  skeleton->sortingOrder = -100;
  skeleton->sortingLayer = "Front";
  EXPECT_EQ(centre(), 0xFF0000u) << "a later layer wins whatever the order";
  skeleton->setEnabled(false);
  EXPECT_EQ(centre(), 0x00FF00u);
}

}  // namespace
}  // namespace vb::test
