/*
 * Draws canvases and checks the result at two levels. CanvasDrawTest lays out one canvas and draws
 * it into a list of its own, then compares triangle counts, bounds and vertex values.
 * CanvasPixelsTest runs whole frames through a headless software surface and reads single pixels
 * back, which shows how overlays, camera canvases and sprites cover each other. The list's y runs
 * down from the top, while element positions and pixel reads count y upwards, so some expected
 * values are flipped with 600 - y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"
#include "tests/ui/ui_fixture.h"

namespace vb::test {
namespace {

// Draws one triangle from code, in local units, as a skeleton on a canvas would.
class Triangle : public UIGraphic {
  VB_COMPONENT(Triangle, UIGraphic)
 public:
  const Texture* texture = nullptr;
  void populateMesh(UIMesh& mesh, float) override {
    // Local y runs up, so the third corner is 20 above the origin; the test that uses this class
    // follows it to the screen.
    const UIVertex v[3] = {
        {{0, 0}, {0, 1}, {255, 0, 0, 255}}, {{10, 0}, {1, 1}, {0, 255, 0, 255}}, {{0, 20}, {0, 0}, {0, 0, 255, 255}}};
    const int idx[3] = {0, 1, 2};
    mesh.addTriangles(texture, v, 3, idx, 3);
  }
};
VB_REFLECT(Triangle) {}

std::shared_ptr<Texture> solid(Color c, int w = 4, int h = 4) {
  return Texture::fromColors(w, h, std::vector<Color>(static_cast<std::size_t>(w * h), c), TextureFilter::Point);
}

// Bounds of what a list's triangles cover, in its pixels (the overlay list: y down from the top).
Rect extent(const DrawList& list) {
  // Without this an empty list would give the starting limits back as a rectangle with a width of
  // -2e9.
  if (list.indices().empty()) return {};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  // Goes by the indices, so a vertex that no triangle uses does not widen the bounds.
  for (int i : list.indices()) {
    const DrawVertex& v = list.vertices()[static_cast<std::size_t>(i)];
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

class CanvasDrawTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = makeCanvas();
  }
  // Draws the canvas alone into a list mapped like the overlay pass: pixels, y down.
  DrawList& draw() {
    // Maps y to 600 - y: a point 525 above the bottom lands 75 below the top. Each call fills the
    // same list, so a reference kept from an earlier draw() shows the newest drawing.
    list.begin(Affine2{1, 0, 0, -1, 0, static_cast<float>(kH)});
    canvas->layout();
    canvas->draw(list);
    return list;
  }
  Canvas* canvas = nullptr;
  DrawList list;
};

TEST_F(CanvasDrawTest, ImagesAreQuadsInScreenPixels) {
  Object* o = element(canvas, "Box", {-300, 200}, {100, 50});  // pixels 50..150 by 475..525 from the bottom
  o->getComponent<UIImage>()->color = {1, 0, 0, 0.5f};
  const DrawList& l = draw();
  ASSERT_EQ(l.triangleCount(), 2);
  Rect e = extent(l);
  EXPECT_NEAR(e.x, 50, 1e-3);
  EXPECT_NEAR(e.y, 600 - 525, 1e-3);
  EXPECT_NEAR(e.w, 100, 1e-3);
  EXPECT_NEAR(e.h, 50, 1e-3);
  EXPECT_EQ(l.vertices()[0].r, 255);
  // 0.5 * 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(l.vertices()[0].a, 128);
}

TEST_F(CanvasDrawTest, MasksClipWhatTheyHold) {
  Object* window = element(canvas, "Window", {0, 0}, {100, 100}, false);  // pixels 350..450 by 250..350
  window->addComponent<UIRectMask>();
  element(window, "Wide", {0, 0}, {300, 20});
  element(window, "Away", {0, 300}, {50, 50});
  Object* tilted = element(window, "Tilted", {0, 0}, {200, 200});
  // Turned, it still covers the window: its sides stay 100 from the centre, and the window's
  // corners are only about 71 away. Wide is 20 tall, so the full height of 100 comes from this
  // element.
  tilted->transform().setLocalEulerAngles({0, 0, 30});
  const DrawList& l = draw();
  Rect e = extent(l);
  EXPECT_NEAR(e.x, 350, 1e-2);
  EXPECT_NEAR(e.w, 100, 1e-2);
  EXPECT_NEAR(e.y, 250, 1e-2);
  EXPECT_NEAR(e.h, 100, 1e-2);
  // Wide and Tilted are cut to the window; Away, wholly outside it, adds no triangles.
  window->find("Away")->setActive(false);
  // Kept as a number because the next draw() changes the list it came from.
  int withoutAway = draw().triangleCount();
  window->find("Away")->setActive(true);
  EXPECT_EQ(draw().triangleCount(), withoutAway);
}

TEST_F(CanvasDrawTest, PreserveAspectFitsTheSpriteByThePivot) {
  Object* o = element(canvas, "Photo", {0, 0}, {200, 100});
  auto* image = o->getComponent<UIImage>();
  image->sprite = Sprite::fromTexture(solid(Color::white(), 8, 8), {}, {0.5f, 0.5f}, 100);
  image->preserveAspect = true;
  Rect e = extent(draw());
  // The 8 x 8 sprite is square, so the height of 100 limits it and 100 units of width stay free.
  // With the pivot in the middle they are shared, 50 on each side: 300 + 50 = 350.
  EXPECT_NEAR(e.w, 100, 1e-3);
  EXPECT_NEAR(e.h, 100, 1e-3);
  EXPECT_NEAR(e.x, 350, 1e-3);
  o->getComponent<RectTransform>()->setPivot({0, 0.5f});  // keeps its anchored position: the box moves right
  e = extent(draw());
  EXPECT_NEAR(e.x, 400, 1e-3);
}

TEST_F(CanvasDrawTest, GraphicsFromCodeDrawTheirOwnTriangles) {
  auto tex = solid(Color::white());
  Object* o = world.createObject("Dancer", &canvas->object());
  auto* t = o->addComponent<Triangle>();
  t->texture = tex.get();
  o->getComponent<RectTransform>()->setAnchoredPosition({10, 20});
  o->transform().setLocalScale(2);
  const DrawList& l = draw();
  ASSERT_EQ(l.triangleCount(), 1);
  ASSERT_EQ(l.batches().size(), 1u);
  EXPECT_EQ(l.batches()[0].texture, tex.get());
  // The third corner (0, 20) doubles to (0, 40), and the origin sits at (400 + 10, 300 + 20),
  // giving (410, 360) from the bottom.
  const DrawVertex& top = l.vertices()[2];
  EXPECT_NEAR(top.x, 410, 1e-3);
  EXPECT_NEAR(top.y, 600 - (320 + 40), 1e-3);
  EXPECT_EQ(top.b, 255);
}

TEST_F(CanvasDrawTest, TextSitsInItsRectangleByTheAlignment) {
  Object* o = element(canvas, "Label", {0, 0}, {300, 200}, false);  // pixels 250..550 by 200..400
  auto* text = o->addComponent<UIText>();
  text->text = "Hello";
  text->fontSize = 20;
  struct Case {
    TextAnchor anchor;
    bool left, right, top, bottom;  // which edges the text touches
  };
  const Case cases[] = {{TextAnchor::UpperLeft, true, false, true, false},
                        {TextAnchor::LowerRight, false, true, false, true},
                        {TextAnchor::MiddleCenter, false, false, false, false}};
  for (const Case& c : cases) {
    text->alignment = c.anchor;
    Rect e = extent(draw());
    // Without glyphs the bounds would be empty and the edge checks below would say nothing about
    // alignment.
    ASSERT_GT(e.w, 10) << "no font found";
    // Each flag is checked both ways: centred text must stay clear of all four edges.
    EXPECT_EQ(std::fabs(e.x - 250) < 0.5f, c.left);
    EXPECT_EQ(std::fabs(e.x + e.w - 550) < 0.5f, c.right);
    EXPECT_EQ(std::fabs(e.y - 200) < 0.5f, c.top);  // list y runs down: 200 is the top edge
    EXPECT_EQ(std::fabs(e.y + e.h - 400) < 0.5f, c.bottom);
  }
  text->text = "one two three four five six seven";
  text->wrap = true;
  o->getComponent<RectTransform>()->setSizeDelta({120, 200});
  draw();
  EXPECT_NE(text->shownText().find('\n'), std::string::npos);
  text->wrap = false;
  draw();
  EXPECT_EQ(text->shownText(), text->text);
}

// The whole frame through the render system's software surface.
class CanvasPixelsTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    render = world.addSystem<RenderSystem>(RenderSystem::createHeadless(80, 60, false));
    // A fatal failure here makes googletest skip the test body, which would otherwise use a null
    // pointer.
    ASSERT_TRUE(render);
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    auto* c = cam->addComponent<Camera>();
    c->orthographicSize = 3;  // 10 pixels a world unit
    c->backgroundColor = Color::black();
    sprite = world.createObject("Sprite")->addComponent<SpriteRenderer>();
    // On the surface this is 40 x 40 pixels in the middle: 20..60 by 10..50.
    sprite->sprite = Sprite::fromTexture(solid({0, 0, 1, 1}), {}, {0.5f, 0.5f}, 1);  // 4 x 4 units, blue
    sprite->sortingOrder = 5;
  }
  std::uint32_t pixel(int x, int y) {
    std::vector<std::uint8_t> p;
    EXPECT_TRUE(render->readPixels(x, y, 1, 1, p));
    // A short read gives 0, which equals none of the colours below, as they all have an alpha of
    // FF.
    return p.size() < 4 ? 0 : (p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
  }

  RenderSystem* render = nullptr;
  SpriteRenderer* sprite = nullptr;
  static constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kBlack = 0x000000FF;
};

TEST_F(CanvasPixelsTest, OverlaysCoverTheWorldAndCameraCanvasesSortWithIt) {
  Canvas* overlay = makeCanvas("Overlay");
  Object* corner = element(overlay, "Corner", {0, 0}, {20, 20});
  corner->getComponent<RectTransform>()->setAnchors({0, 0}, {0, 0});
  corner->getComponent<RectTransform>()->setAnchoredPosition({10, 10});  // pixels 0..20 from the bottom-left
  corner->getComponent<UIImage>()->color = {1, 0, 0, 1};

  Canvas* behind = makeCanvas("Behind");
  behind->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  behind->sortingOrder = 0;  // under the sprite (order 5)
  // Covers pixels 10..70 by 20..40, so it sticks out 10 pixels on either side of the sprite; (12,
  // 30) falls in that strip.
  auto* raw = element(behind, "Raw", {0, 0}, {60, 20}, false)->addComponent<UIRawImage>();
  raw->texture = solid({0, 1, 0, 1});
  frame();
  EXPECT_EQ(pixel(5, 5), kRed);      // overlay
  EXPECT_EQ(pixel(40, 30), kBlue);   // the sprite over the camera canvas
  EXPECT_EQ(pixel(12, 30), kGreen);  // the camera canvas beside the sprite
  EXPECT_EQ(pixel(40, 55), kBlack);

  behind->sortingOrder = 10;
  frame();
  EXPECT_EQ(pixel(40, 30), kGreen);
  overlay->object().setActive(false);
  frame();
  // Nothing else reaches this corner: the raw image starts at x = 10 and the sprite at 20.
  EXPECT_EQ(pixel(5, 5), kBlack);
}

}  // namespace
}  // namespace vb::test
