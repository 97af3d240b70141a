// Cameras: viewports, depth order, clearing, culling masks and the mapping
// between screen pixels and the world.
#include <climits>

#include "engine/core/object.h"
#include "tests/render/render_fixture.h"

namespace vb::test {
namespace {

// Adds a camera that shows 6 units of height, 8 pixels a unit on the 48 pixel high screen, centred
// on the world's origin.
Camera* addCamera(World& world, const std::string& name, int depth, Color clear) {
  Object* o = world.createObject(name);
  o->transform().setPosition({0, 0, -10});
  Camera* c = o->addComponent<Camera>();
  c->orthographicSize = 3;
  c->depth = depth;
  c->backgroundColor = clear;
  return c;
}

TEST_F(RenderTest, ViewportLimitsDrawingAndCentresTheView) {
  // Depth -1 puts the main camera before the right one at 0, so its blue fills the screen first
  // and the red clear then covers only the right half.
  camera->depth = -1;
  camera->backgroundColor = {0, 0, 1, 1};
  Camera* right = addCamera(world, "right", 0, {1, 0, 0, 1});
  right->viewport = {0.5f, 0, 0.5f, 1};
  right->cullingMask = 1u << 5;
  SpriteRenderer* s = addSprite("s", square({0, 1, 0, 1}), {0, 0, 0});
  s->object().setLayer(5);
  camera->cullingMask = 1u;  // the main camera does not see layer 5
  frame();
  EXPECT_EQ(pixel(5, 5), kBlue);
  EXPECT_EQ(pixel(31, 40), kBlue);
  EXPECT_EQ(pixel(33, 5), kRed);
  EXPECT_EQ(pixel(63, 47), kRed);
  // The right camera's view is 32 x 48 pixels showing 6 units high: 8 px a unit, centred at x 48.
  EXPECT_EQ(right->pixelRect(), (Rect{32, 0, 32, 48}));
  EXPECT_FLOAT_EQ(right->aspect(), 32.0f / 48.0f);
  EXPECT_EQ(pixel(48, 24), kGreen);
  // The sprite covers x 44 to 51 and y 20 to 27: 44 is its first column, while 43 and 52 lie just
  // outside.
  EXPECT_EQ(pixel(44, 20), kGreen);
  EXPECT_EQ(pixel(43, 24), kRed);
  EXPECT_EQ(pixel(52, 24), kRed);
}

TEST_F(RenderTest, CamerasDrawByDepthDownToTheLowestInt) {
  camera->depth = 0;
  camera->clearFlags = CameraClear::Nothing;
  // INT_MIN has no positive counterpart, so an order made by negating or subtracting depths would
  // overflow here.
  Camera* back = addCamera(world, "back", INT_MIN, {1, 0, 0, 1});
  addSprite("s", square({0, 1, 0, 1}), {0, 0, 0});
  frame();
  EXPECT_EQ(at({0, 0}), kGreen);  // drawn by both; the later camera keeps the red
  EXPECT_EQ(at({2, 2}), kRed);    // from the first camera's clear
  back->cullingMask = 0;          // a mask of 0 draws nothing, yet still clears
  camera->cullingMask = 0;
  frame();
  EXPECT_EQ(at({0, 0}), kRed);
  back->depth = 1;  // now the red clear comes last and covers everything
  camera->cullingMask = ~0u;
  frame();
  EXPECT_EQ(at({0, 0}), kRed);
}

TEST_F(RenderTest, DepthOnlyAndNothingKeepEarlierPixels) {
  camera->depth = -1;
  camera->backgroundColor = {0, 0, 1, 1};
  for (CameraClear flags : {CameraClear::DepthOnly, CameraClear::Nothing}) {
    // The red background would show at the tested pixel if either flag cleared the colour.
    Camera* top = addCamera(world, "top", 3, {1, 0, 0, 1});
    top->clearFlags = flags;
    frame();
    EXPECT_EQ(pixel(10, 10), kBlue) << static_cast<int>(flags);
    top->object().destroy();
    // Carries out the destroy now, so that the next pass does not draw with this pass's camera as
    // well.
    world.flushDestroys();
  }
}

TEST_F(RenderTest, CullingMaskSelectsObjectLayers) {
  SpriteRenderer* s = addSprite("s", square({0, 1, 0, 1}), {0, 0, 0});
  s->object().setLayer(3);
  struct Case {
    std::uint32_t mask;
    bool drawn;
  };
  // Layer 3 is bit 3, a mask value of 8. The cases are all layers, only this one, all but this
  // one, none, and only layer 0.
  for (Case c : {Case{~0u, true}, Case{1u << 3, true}, Case{~(1u << 3), false}, Case{0, false}, Case{1u, false}}) {
    camera->cullingMask = c.mask;
    frame();
    EXPECT_EQ(at({0, 0}), c.drawn ? kGreen : kBlack) << std::hex << c.mask;
  }
  // These are the counts of the last frame, where the mask held only layer 0: a culled sprite is
  // not counted either.
  EXPECT_EQ(render->stats().renderers, 0);
}

struct MappingCase {
  Vec3 position;
  float rotationZ;
  float size;
  Rect viewport;
};

class ScreenWorldMapping : public RenderTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(ScreenWorldMapping, RoundTrips) {
  const MappingCase& c = GetParam();
  camera->transform().setPosition(c.position);
  camera->transform().setLocalEulerAngles({0, 0, c.rotationZ});
  camera->orthographicSize = c.size;
  camera->viewport = c.viewport;
  // Some points lie outside the smaller viewports, such as (0, 0) when one starts at pixel (16,
  // 24); the mapping must carry on beyond the edges and not clamp.
  for (Vec2 px : {Vec2{0, 0}, Vec2{13.5f, 40}, Vec2{63, 2}, Vec2{32, 24}}) {
    Vec3 w = camera->screenToWorld(px);
    // Without a distance the point lies in the camera's own plane, so its way back gives a depth
    // of 0.
    EXPECT_FLOAT_EQ(w.z, c.position.z);
    Vec3 back = camera->worldToScreen(w);
    EXPECT_NEAR(back.x, px.x, 1e-3f);
    EXPECT_NEAR(back.y, px.y, 1e-3f);
    EXPECT_NEAR(back.z, 0, 1e-5f);
  }
  // The centre of the viewport shows the camera's position.
  Rect r = camera->pixelRect();
  Vec3 centre = camera->screenToWorld(r.center());
  EXPECT_NEAR(centre.x, c.position.x, 1e-4f);
  EXPECT_NEAR(centre.y, c.position.y, 1e-4f);
  // One viewport height covers twice the orthographic size.
  Vec3 top = camera->screenToWorld({r.center().x, r.y + r.h});
  // From the centre to the top edge is half the height, so one orthographic size. A distance is
  // used because a rotated camera's up is not the world's y.
  EXPECT_NEAR(Vec2::distance(top.xy(), centre.xy()), c.size, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, ScreenWorldMapping,
                         ::testing::Values(MappingCase{{0, 0, -10}, 0, 3, {0, 0, 1, 1}},
                                           MappingCase{{5, -2, -15}, 0, 6.22f, {0, 0, 1, 1}},
                                           MappingCase{{1, 1, -10}, 0, 2, {0.25f, 0.5f, 0.5f, 0.5f}},
                                           MappingCase{{-3, 4, -10}, 30, 4, {0.1f, 0, 0.8f, 1}}));

TEST_F(RenderTest, ScreenToWorldKnownPoints) {
  camera->transform().setPosition({2, 1, -15});
  camera->viewport = {0.5f, 0, 0.5f, 1};  // 32 x 48 pixels from x = 32
  Vec3 bottomLeft = camera->screenToWorld({32, 0});
  // Half the height is 3 units and half the width 3 * 32 / 48 = 2, so the bottom left corner is at
  // (0, -2).
  EXPECT_NEAR(bottomLeft.x, 2 - 3 * 32.0f / 48.0f, 1e-5f);
  EXPECT_NEAR(bottomLeft.y, 1 - 3, 1e-5f);
  EXPECT_FLOAT_EQ(bottomLeft.z, -15);
  // The second argument is the distance in front of the camera: -15 + 15 = 0.
  EXPECT_FLOAT_EQ(camera->screenToWorld({32, 0}, 15).z, 0);
  Vec3 s = camera->worldToScreen({2, 4, 0});
  // x = 2 is the camera's centre, 16 pixels into a viewport that starts at 32. y = 4 is 3 units
  // above the centre, which is the top edge at 48.
  EXPECT_NEAR(s.x, 48, 1e-4f);
  EXPECT_NEAR(s.y, 48, 1e-4f);
  EXPECT_FLOAT_EQ(s.z, 15);
  // Relative to the viewport, not the screen: (48 - 32) / 32 = 0.5 and 12 / 48 = 0.25.
  EXPECT_EQ(camera->screenToViewport({48, 12}), (Vec2{0.5f, 0.25f}));
  camera->setPixelRect({0, 12, 16, 24});
  // Pixels become fractions of the 64 x 48 screen: 12 / 48, 16 / 64 and 24 / 48.
  EXPECT_EQ(camera->viewport, (Rect{0, 0.25f, 0.25f, 0.5f}));
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneTaggedMain) {
  EXPECT_EQ(Camera::main(), camera);
  Camera* other = addCamera(world, "other", 0, Color::black());
  EXPECT_EQ(Camera::main(), camera);
  // Being enabled is not enough: the other camera is chosen only once it has the tag and the first
  // one is disabled.
  other->object().setTag("MainCamera");
  camera->setEnabled(false);
  EXPECT_EQ(Camera::main(), other);
  // An inactive object rules its camera out just as a disabled component does, and with no
  // candidate left the result is null.
  other->object().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  camera->setEnabled(true);
  EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderTest, ZeroSizeScreenOrViewportDrawsNothingAndMapsSafely) {
  // The width is 0 but the height is not, so the camera is skipped, the aspect falls back to 1 and
  // the mapping must not divide by the width.
  camera->viewport = {0.2f, 0.2f, 0, 0.5f};
  addSprite("s", square({0, 1, 0, 1}), {0, 0, 0});
  frame();
  EXPECT_EQ(render->stats().cameras, 0);
  EXPECT_FLOAT_EQ(camera->aspect(), 1);
  Vec3 w = camera->screenToWorld({10, 10});
  EXPECT_TRUE(isFinite(w));
}

}  // namespace
}  // namespace vb::test
