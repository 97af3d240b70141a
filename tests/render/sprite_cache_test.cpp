// Sprites loaded by asset path: SVG rasterised once at the screen's scale, PNG
// decoded, sidecar settings, and the scene field that names them.
#include "engine/render/sprite_cache.h"

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/register.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene_file.h"
#include "tests/render/render_fixture.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// 200 x 100 pixels: left half red, right half blue.
const char* kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
    "<rect x='0' y='0' width='100' height='100' fill='#ff0000'/>"
    "<rect x='100' y='0' width='100' height='100' fill='#0000ff'/></svg>";

class SpriteCacheTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    previousRoot_ = assetRoot();
    // One folder per test: CTest runs the tests of this file in parallel processes.
    root_ = fs::path(::testing::TempDir()) /
            ("vb_render_assets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "sprites");
    write("sprites/lamp.svg", kSvg);
    write("sprites/pin.svg", kSvg);
    write("sprites/pin.svg.json", R"({ "pixelsPerUnit": 50, "pivot": [0, 1] })");
    write("sprites/bad.svg", kSvg);
    write("sprites/bad.svg.json", R"({ "pixelsPerUnit": -1 })");
    write("sprites/junk.png", "not an image");
    setAssetRoot(root_.string());
    SpriteCache::global().clear();
    registerRenderComponents();
  }
  void TearDown() override {
    SpriteCache::global().setScale(1);
    SpriteCache::global().clear();
    setAssetRoot(previousRoot_);
    fs::remove_all(root_);
  }
  void write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }

  fs::path root_;
  std::string previousRoot_;
};

TEST_F(SpriteCacheTest, SvgIsRasterisedOnceAndShared) {
  auto a = SpriteCache::global().load("sprites/lamp.svg");
  ASSERT_TRUE(a);
  EXPECT_EQ(SpriteCache::global().load("sprites/lamp.svg"), a);
  EXPECT_EQ(a->name, "lamp");
  EXPECT_EQ(a->texture->width(), 200);
  EXPECT_EQ(a->texture->height(), 100);
  EXPECT_EQ(a->size(), (Vec2{2, 1}));  // 100 pixels a unit by default
  EXPECT_EQ(a->pivot, (Vec2{0.5f, 0.5f}));
  const std::uint8_t* p = a->texture->pixels();
  EXPECT_EQ(p[0], 255);              // red at the left
  EXPECT_EQ(p[(150) * 4 + 2], 255);  // blue at the right
  EXPECT_EQ(p[(150) * 4 + 0], 0);

  // Drawn: 2 x 1 units at 8 pixels a unit.
  addSprite("lamp", a, {0, 0, 0});
  frame();
  EXPECT_EQ(at({-0.5f, 0}), kRed);
  EXPECT_EQ(at({0.5f, 0}), kBlue);
  EXPECT_EQ(at({1.1f, 0}), kBlack);
}

TEST_F(SpriteCacheTest, SidecarSetsDensityAndPivot) {
  auto s = SpriteCache::global().load("sprites/pin.svg");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->size(), (Vec2{4, 2}));
  EXPECT_EQ(s->pivot, (Vec2{0, 1}));
  EXPECT_EQ(s->localBounds(), (Rect{0, -2, 4, 2}));
}

TEST_F(SpriteCacheTest, ScreenScaleRaisesResolutionNotSize) {
  SpriteCache::global().setScale(2);
  auto s = SpriteCache::global().load("sprites/lamp.svg");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->texture->width(), 400);
  EXPECT_EQ(s->size(), (Vec2{2, 1}));
}

TEST_F(SpriteCacheTest, ProblemsAreReportedWithTheFile) {
  struct Case {
    const char* path;
    const char* mention;
  };
  for (Case c : {Case{"sprites/none.svg", "sprites/none.svg"}, Case{"sprites/bad.svg", "pixelsPerUnit"},
                 Case{"sprites/junk.png", "sprites/junk.png"}}) {
    std::string error;
    EXPECT_FALSE(SpriteCache::global().load(c.path, error)) << c.path;
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    EXPECT_FALSE(SpriteCache::global().contains(c.path));
  }
}

TEST_F(SpriteCacheTest, PngLoadsAtItsPixelSize) {
  auto tex = Texture::fromColors(4, 2, std::vector<Color>(8, Color{0, 1, 0, 1}));
  ASSERT_TRUE(tex->savePng((root_ / "sprites/dot.png").string()));
  auto s = SpriteCache::global().load("sprites/dot.png");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->texture->width(), 4);
  EXPECT_EQ(s->size(), (Vec2{0.04f, 0.02f}));
  EXPECT_EQ(s->texture->pixels()[1], 255);
}

TEST_F(SpriteCacheTest, SceneFieldLoadsTheSpriteOrLogsOneError) {
  std::vector<std::string> errors;
  auto old = Log::setSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  LoadReport report;
  auto objects = readSceneText(world, "scenes/test.json", R"({ "objects": [
      { "name": "Lamp", "components": [ { "type": "SpriteRenderer", "sprite": "sprites/lamp.svg",
                                          "color": "#FF000080", "sortingLayer": "Default", "sortingOrder": 4 } ] },
      { "name": "Ghost", "components": [ { "type": "SpriteRenderer", "sprite": "sprites/missing.svg" } ] } ] })",
                               report);
  Log::setSink(old);
  ASSERT_EQ(objects.size(), 2u);
  auto* lamp = objects[0]->getComponent<SpriteRenderer>();
  ASSERT_TRUE(lamp);
  EXPECT_EQ(lamp->sprite, SpriteCache::global().load("sprites/lamp.svg"));
  EXPECT_EQ(lamp->sortingOrder, 4);
  EXPECT_NEAR(lamp->color.a, 128 / 255.0f, 1e-3f);
  auto* ghost = objects[1]->getComponent<SpriteRenderer>();
  ASSERT_TRUE(ghost);
  EXPECT_FALSE(ghost->sprite);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("sprites/missing.svg"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("sprite"), std::string::npos);
}

TEST_F(SpriteCacheTest, CameraAndTextFieldsReadFromAScene) {
  LoadReport report;
  auto objects = readSceneText(world, "scenes/cam.json", R"({ "objects": [
      { "name": "Cam", "components": [ { "type": "Camera", "orthographicSize": 6.22, "depth": -2147483648,
          "viewport": [0, 0.5, 1, 0.5], "clearFlags": "DepthOnly", "backgroundColor": "#102030",
          "cullingMask": 0 } ] },
      { "name": "Score", "components": [ { "type": "TextRenderer", "text": "Points: 3", "fontSize": 0.5,
          "alignment": "Right", "bold": true } ] } ] })",
                               report);
  EXPECT_EQ(report.errors, 0);
  ASSERT_EQ(objects.size(), 2u);
  auto* cam = objects[0]->getComponent<Camera>();
  ASSERT_TRUE(cam);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6.22f);
  EXPECT_EQ(cam->depth, INT_MIN);
  EXPECT_EQ(cam->viewport, (Rect{0, 0.5f, 1, 0.5f}));
  EXPECT_EQ(cam->clearFlags, CameraClear::DepthOnly);
  EXPECT_EQ(cam->cullingMask, 0u);
  auto* text = objects[1]->getComponent<TextRenderer>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "Points: 3");
  EXPECT_EQ(text->alignment, TextAlignment::Right);
  EXPECT_TRUE(text->bold);
}

}  // namespace
}  // namespace vb::test
