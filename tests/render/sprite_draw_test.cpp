// Sprites appear at the right pixels: position, pivot, flips, tint, rotation and scale.
#include <functional>

#include "engine/core/object.h"
#include "tests/render/render_fixture.h"

namespace vb::test {
namespace {

// A world point and the exact colour the finished frame must show there.
struct Probe {
  Vec2 world;
  Rgba expected;
};

// setup runs after the sprite is added at (1, 1) and before the only frame, so a case states just
// its difference from the default sprite.
struct SpriteCase {
  const char* name;
  std::function<void(SpriteRenderer&)> setup;
  std::vector<Probe> probes;
};

class SpritePlacementTest : public RenderTest, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(SpritePlacementTest, DrawsWhereExpected) {
  SpriteRenderer* r = addSprite("s", halves(), {1, 1, 0});
  GetParam().setup(*r);
  frame();
  for (const Probe& p : GetParam().probes)
    EXPECT_EQ(at(p.world), p.expected) << GetParam().name << " at (" << p.world.x << ", " << p.world.y << ")";
}

// Red at alpha 0.5 over the black background: 255 * 0.5 = 127.5, stored as 128.
const Rgba kHalfRed{128, 0, 0, 255};

// Left unchanged, the sprite covers x 0.5 to 1.5 and y 0.75 to 1.25, red left of x = 1 and green
// right of it. Probes just outside the expected rectangle catch a sprite that is too large or
// misplaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacementTest,
    ::testing::Values(
        SpriteCase{
            "centred",
            [](SpriteRenderer&) {},
            {{{0.75f, 1}, kRed}, {{1.25f, 1}, kGreen}, {{1, 1.6f}, kBlack}, {{0.4f, 1}, kBlack}, {{0, 0}, kBlack}}},
        SpriteCase{"pivot bottom-left",
                   [](SpriteRenderer& r) {
                     // The pivot is a fraction of the sprite's size and sits on the object's
                     // position, so (0, 0) moves the sprite to x 1 to 2, y 1 to 1.5.
                     r.sprite->pivot = {0, 0};
                   },
                   {{{1.25f, 1.25f}, kRed}, {{1.75f, 1.25f}, kGreen}, {{0.75f, 1}, kBlack}, {{1.5f, 0.9f}, kBlack}}},
        SpriteCase{"flip x", [](SpriteRenderer& r) { r.flipX = true; }, {{{0.75f, 1}, kGreen}, {{1.25f, 1}, kRed}}},
        SpriteCase{"flip x about a corner pivot",
                   [](SpriteRenderer& r) {
                     r.sprite->pivot = {0, 0};
                     // The flip mirrors about the pivot, not the middle: x 1 to 2 becomes 0 to 1,
                     // with green outermost at 0 to 0.5.
                     r.flipX = true;
                   },
                   {{{0.25f, 1.25f}, kGreen}, {{0.75f, 1.25f}, kRed}, {{1.5f, 1.25f}, kBlack}}},
        SpriteCase{"negative scale mirrors",
                   [](SpriteRenderer& r) {
                     r.transform().setLocalScale(Vec3{-1, 1, 1});
                   },
                   {{{0.75f, 1}, kGreen}, {{1.25f, 1}, kRed}}},
        SpriteCase{"rotated 90 degrees",
                   [](SpriteRenderer& r) {
                     // Positive z turns counter-clockwise, so the red left half ends at the
                     // bottom: x 0.75 to 1.25, y 0.5 to 1.5.
                     r.transform().setLocalEulerAngles({0, 0, 90});
                   },
                   {{{1, 0.75f}, kRed}, {{1, 1.25f}, kGreen}, {{0.9f, 1.4f}, kGreen}, {{1.4f, 1}, kBlack}}},
        SpriteCase{"scaled, z scale 0 ignored",
                   [](SpriteRenderer& r) {
                     r.transform().setLocalScale(Vec3{2, 2, 0});
                   },
                   {{{0.1f, 1}, kRed},
                    {{1.9f, 1}, kGreen},
                    {{1.5f, 1.4f}, kGreen},
                    {{1.5f, 1.6f}, kBlack},
                    {{2.1f, 1}, kBlack}}},
        SpriteCase{"tinted",
                   [](SpriteRenderer& r) {
                     // Neither red nor green has a blue part, so multiplying by blue leaves black.
                     r.color = {0, 0, 1, 1};
                   },
                   {{{0.75f, 1}, kBlack}, {{1.25f, 1}, kBlack}}},
        SpriteCase{"half transparent",
                   [](SpriteRenderer& r) {
                     r.color = {1, 1, 1, 0.5f};
                   },
                   {{{0.75f, 1}, kHalfRed}}},
        SpriteCase{"disabled", [](SpriteRenderer& r) { r.setEnabled(false); }, {{{0.75f, 1}, kBlack}}},
        SpriteCase{"hidden object", [](SpriteRenderer& r) { r.object().setActive(false); }, {{{0.75f, 1}, kBlack}}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores: "flip x" becomes "flip_x". Case
      // names must still differ after this replacement.
      std::string n = info.param.name;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST_F(RenderTest, FlipYAndTurnsOfAnUprightTexture) {
  addSprite("plain", topBottom(), {-2, 0, 0});
  SpriteRenderer* flipped = addSprite("flipped", topBottom(), {0, 0, 0});
  flipped->flipY = true;
  SpriteRenderer* turned = addSprite("turned", topBottom(), {2, 0, 0});
  turned->transform().setLocalEulerAngles({0, 0, -90});  // clockwise: the top goes right
  frame();
  // The plain sprite is the reference: it shows that blue is the texture's top before the flipped
  // and turned ones are judged.
  EXPECT_EQ(at({-2, 0.25f}), kBlue);
  EXPECT_EQ(at({-2, -0.25f}), kRed);
  EXPECT_EQ(at({0, 0.25f}), kRed);
  EXPECT_EQ(at({0, -0.25f}), kBlue);
  EXPECT_EQ(at({2.25f, 0}), kBlue);
  EXPECT_EQ(at({1.75f, 0}), kRed);
}

TEST_F(RenderTest, TintMultipliesTheSpritePixels) {
  addSprite("white", square({1, 1, 1, 1}), {0, 0, 0})->color = {0, 0, 1, 1};
  addSprite("grey", square({0.5f, 0.5f, 0.5f, 1}), {2, 0, 0})->color = {1, 0, 0, 1};
  frame();
  EXPECT_EQ(at({0, 0}), kBlue);
  EXPECT_EQ(at({2, 0}), (Rgba{128, 0, 0, 255}));
}

TEST_F(RenderTest, FollowsTheCameraAndItsSize) {
  addSprite("s", square({0, 1, 0, 1}), {5, 5, 0});
  frame();
  EXPECT_EQ(pixel(kW - 1, kH - 1), kBlack);  // (5, 5) is off screen
  camera->transform().setPosition({5, 5, -10});
  // The 1-unit square is now 16 pixels wide about the centre column 32, covering columns 24 to 39.
  // Hence 32 - 8 is green while 32 - 9 and 32 + 9 are black.
  camera->orthographicSize = 1.5f;  // 16 pixels a unit
  frame();
  EXPECT_EQ(pixel(32 + 7, 24 + 7), kGreen);
  EXPECT_EQ(pixel(32 + 9, 24), kBlack);
  EXPECT_EQ(pixel(32 - 8, 24), kGreen);
  EXPECT_EQ(pixel(32 - 9, 24), kBlack);
}

TEST_F(RenderTest, SpriteRectPicksPartOfTheTexture) {
  // 2x2 texture: red, green / blue, white. The rect of the bottom-left pixel shows blue.
  auto tex = texture(2, 2, {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}});
  // The rect is in pixels with y counted from the top, so y = 1 is the second row. At 1 pixel per
  // unit the sprite spans -0.5 to 0.5, and the probe at 0.4 checks that no neighbouring colour
  // bleeds in near the corner.
  addSprite("s", Sprite::fromTexture(tex, {0, 1, 1, 1}, {0.5f, 0.5f}, 1), {0, 0, 0});
  frame();
  EXPECT_EQ(at({0, 0}), kBlue);
  EXPECT_EQ(at({0.4f, 0.4f}), kBlue);
}

TEST_F(RenderTest, BoundsAndSizeFollowTheTransform) {
  SpriteRenderer* r = addSprite("s", halves(), {1, 2, 0});
  r->sprite->pivot = {0, 0};
  r->transform().setLocalScale(Vec3{2, 3, 1});
  Rect b = r->boundsWorld();
  EXPECT_FLOAT_EQ(b.x, 1);
  EXPECT_FLOAT_EQ(b.y, 2);
  EXPECT_FLOAT_EQ(b.w, 2);
  EXPECT_FLOAT_EQ(b.h, 1.5f);  // halves() is 1 x 0.5 units
  EXPECT_FLOAT_EQ(r->sizeWorld().x, 2);
  // Turning about the pivot at (1, 2) swaps the extents: the 1.5 height now reaches left, from x =
  // 1 to -0.5, and the width of 2 goes up. The tolerance absorbs rounding in the rotation.
  r->transform().setLocalEulerAngles({0, 0, 90});
  b = r->boundsWorld();
  EXPECT_NEAR(b.x, -0.5f, 1e-5f);
  EXPECT_NEAR(b.w, 1.5f, 1e-5f);
  EXPECT_NEAR(b.h, 2, 1e-5f);
}

}  // namespace
}  // namespace vb::test
