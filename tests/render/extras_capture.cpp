// Reading the finished frame back: into a texture at the end of a frame, as a
// sprite, to PNG; and a smooth gradient from a texture built of a few pixels.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/capture.h"
#include "engine/render/particle_system.h"
#include "engine/scene/reflect_impl.h"
#include "tests/render/render_fixture.h"

namespace vb::test {

// Captures a rectangle of the screen at the end of the frame it is started in.
class Photographer : public Component {
  VB_COMPONENT(Photographer, Component)
 public:
  Rect area;
  std::shared_ptr<Sprite> photo;
  Routine shoot() {
    co_await endOfFrame();
    photo = ScreenCapture::captureSprite(area, {0.5f, 0.5f}, 10);
  }
};

}  // namespace vb::test

VB_REFLECT(vb::test::Photographer) {}

namespace vb::test {
namespace {

Rgba texel(const Texture& t, int x, int yFromBottom) {
  const std::uint8_t* p = t.pixels() + (static_cast<std::size_t>(t.height() - 1 - yFromBottom) * t.width() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

class CaptureTest : public RenderTest {
 protected:
  // Quarters of the view: red bottom-left, green bottom-right, blue top-left, white top-right.
  void quarters() {
    const Color colors[4] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 1)};
    for (int i = 0; i < 4; ++i) {
      float x = i % 2 ? 2.0f : -2.0f, y = i / 2 ? 1.5f : -1.5f;
      addSprite("q", square(colors[i]), {x, y, 0})->transform().setLocalScale(Vec3{4, 3, 1});
    }
  }
};

TEST_F(CaptureTest, EndOfFrameCaptureReadsTheFrameJustDrawn) {
  SpriteRenderer* s = addSprite("s", square(Color(1, 0, 0)), {0, 0, 0});
  s->transform().setLocalScale(20);
  frame();
  s->sprite = square(Color(0, 1, 0));
  auto* p = world.createObject("camera man")->addComponent<Photographer>();
  p->area = {10, 10, 8, 6};
  p->startRoutine(p->shoot(), "shoot");
  frame();
  ASSERT_TRUE(p->photo);
  ASSERT_TRUE(p->photo->texture);
  EXPECT_EQ(p->photo->texture->width(), 8);
  EXPECT_EQ(p->photo->texture->height(), 6);
  EXPECT_EQ(texel(*p->photo->texture, 3, 3), kGreen);
  EXPECT_FLOAT_EQ(p->photo->pixelsPerUnit, 10);
  EXPECT_FLOAT_EQ(p->photo->size().x, 0.8f);
}

TEST_F(CaptureTest, RectangleCountsFromTheBottomLeftAndLandsAtTheTextureOffset) {
  quarters();
  frame();
  // Across the centre: a 4 x 4 pixel block whose bottom-left quarter is red.
  auto shot = ScreenCapture::capture({30, 22, 4, 4});
  ASSERT_TRUE(shot);
  EXPECT_EQ(texel(*shot, 0, 0), kRed);
  EXPECT_EQ(texel(*shot, 3, 0), kGreen);
  EXPECT_EQ(texel(*shot, 0, 3), kBlue);
  EXPECT_EQ(texel(*shot, 3, 3), (Rgba{255, 255, 255, 255}));

  // Into a bigger texture at (5, 2) from its bottom-left; the rest stays black.
  auto canvas = ScreenCapture::createTexture(12, 10);
  ASSERT_TRUE(ScreenCapture::readPixels({30, 22, 4, 4}, *canvas, 5, 2));
  EXPECT_EQ(texel(*canvas, 5, 2), kRed);
  EXPECT_EQ(texel(*canvas, 8, 5), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(texel(*canvas, 4, 2), kBlack);
  EXPECT_EQ(texel(*canvas, 5, 6), kBlack);
  // Hanging over the texture's edge: only what fits is written.
  ASSERT_TRUE(ScreenCapture::readPixels({30, 22, 4, 4}, *canvas, 10, 8));
  EXPECT_EQ(texel(*canvas, 10, 8), kRed);
  EXPECT_EQ(texel(*canvas, 11, 9), kRed);
}

TEST_F(CaptureTest, ARectangleOffTheScreenReadsBlackWithAWarning) {
  quarters();
  frame();
  int warnings = 0;
  auto old = Log::setSink([&](LogLevel l, std::string_view) { warnings += l == LogLevel::Warning; });
  auto shot = ScreenCapture::capture({-2, -2, 4, 4});
  Log::setSink(old);
  ASSERT_TRUE(shot);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(texel(*shot, 0, 0), kBlack);
  EXPECT_EQ(texel(*shot, 3, 3), kRed);
}

TEST_F(CaptureTest, NothingToReadIsAnErrorNotACrash) {
  int errors = 0;
  auto old = Log::setSink([&](LogLevel l, std::string_view) { errors += l == LogLevel::Error; });
  // No frame drawn yet.
  EXPECT_EQ(ScreenCapture::capture({0, 0, 4, 4}), nullptr);
  // The current world now, without a render system.
  World bare;
  EXPECT_EQ(ScreenCapture::captureSprite({0, 0, 4, 4}), nullptr);
  Log::setSink(old);
  EXPECT_EQ(errors, 2);
}

TEST_F(CaptureTest, PngOutHoldsTheFrame) {
  quarters();
  frame();
  std::string path = std::string(VELBROOKE_TEST_BIN_DIR) + "/extras_capture.png";
  ASSERT_TRUE(ScreenCapture::savePng(path));
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(readBinaryFile(path, bytes));
  auto decoded = Texture::fromEncoded(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), kW);
  EXPECT_EQ(decoded->height(), kH);
  EXPECT_EQ(texel(*decoded, 2, 2), kRed);
  EXPECT_EQ(texel(*decoded, kW - 3, kH - 3), (Rgba{255, 255, 255, 255}));
  std::remove(path.c_str());
}

// Two pixels, stretched over the whole view with bilinear filtering and clamped
// edges: the loading screen's background.
TEST_F(CaptureTest, TwoPixelTextureStretchesIntoASmoothGradient) {
  auto gradient = Texture::fromColors(1, 2, {Color(0, 0, 1), Color(1, 0, 0)}, TextureFilter::Bilinear);
  // One texture pixel a world unit: scaled to cover 8 x 6 units.
  auto* bg = addSprite("background", Sprite::fromTexture(gradient, {}, {0.5f, 0.5f}, 1), {0, 0, 0});
  bg->transform().setLocalScale(Vec3{8, 3, 1});
  frame();
  Rgba bottom = pixel(32, 0), middle = pixel(32, kH / 2), top = pixel(32, kH - 1);
  EXPECT_GT(bottom.r, 240);
  EXPECT_GT(top.b, 240);
  EXPECT_NEAR(middle.r, 128, 16);
  EXPECT_NEAR(middle.b, 128, 16);
  // Red falls row by row, in small steps.
  int previous = 256;
  for (int y = 0; y < kH; ++y) {
    int r = pixel(32, y).r;
    EXPECT_LE(r, previous) << "row " << y;
    EXPECT_LE(previous - r, 24) << "row " << y;
    previous = r;
  }
}

TEST_F(CaptureTest, ParticlesDrawTheirColourFadingWithAge) {
  camera->orthographicSize = 1.5f;
  auto* ps = world.createObject("fx")->addComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->startSpeed = 0;
  ps->startSize = 1;
  ps->startLifetime = 1;
  ps->startColor = Color(1, 0, 0);
  ps->endColor = Color(1, 1, 1, 0);
  ps->bursts = {ParticleBurst{0, 1}};
  ps->looping = false;
  ps->play();
  frame();
  EXPECT_GT(at({0.4f, 0.4f}).r, 245);  // one frame old
  EXPECT_EQ(at({0.6f, 0}), kBlack);
  for (int i = 0; i < 29; ++i) frame();  // half its life: half transparent over black
  EXPECT_NEAR(at({0, 0}).r, 128, 4);
  ps->transform().setPosition({-1, 0, 0});  // local particles go with the object
  frame();
  EXPECT_EQ(at({0, 0}), kBlack);
  EXPECT_GT(at({-1, 0}).r, 100);
}

}  // namespace
}  // namespace vb::test
