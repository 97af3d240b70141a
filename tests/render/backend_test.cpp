// Backends: the null renderer builds the same frame without pixels; the
// software renderer's screenshots are byte-identical for the same scene.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/screen.h"
#include "tests/render/render_fixture.h"

namespace vb::test {
namespace {

// A small scene: a few sprites of two textures and a tinted one, rotated.
void buildScene(World& world) {
  auto red = Sprite::fromTexture(Texture::fromColors(1, 1, {{1, 0, 0, 1}}), {}, {0.5f, 0.5f}, 1);
  auto blue = Sprite::fromTexture(Texture::fromColors(1, 1, {{0, 0, 1, 1}}), {}, {0.5f, 0.5f}, 1);
  for (int i = 0; i < 6; ++i) {
    Object* o = world.createObject("sprite");
    // Positions run from (-3, -1) to (2, 1), with y cycling through -1, 0 and 1. Everything
    // derives from i, so two worlds built by this function hold equal scenes.
    o->transform().setPosition({i - 3.0f, (i % 3) - 1.0f, 0});
    o->transform().setLocalEulerAngles({0, 0, 17.0f * i});
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = i % 2 ? red : blue;
    // Alpha rises from 0.4 to 0.9, so the pixels depend on blending with what lies behind.
    r->color = {1, 1, 1, 0.4f + 0.1f * i};
    r->sortingOrder = i % 3;
  }
}

// A file that cannot be opened gives an empty vector, not an error, so callers must check for that
// before comparing two files.
std::vector<char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The name is appended as is, which relies on TempDir() ending in a separator.
std::string tempPath(const char* name) {
  std::string p = ::testing::TempDir();
  p.append(name);
  return p;
}

class BackendTest : public RenderTest {
 protected:
  // Replaces the fixture's set-up, so each test must call makeSystem() itself before it uses
  // render.
  void SetUp() override {}
};

TEST_F(BackendTest, NullRendererBuildsTheSameFrameWithoutPixels) {
  makeSystem(false);
  buildScene(world);
  frame();
  RenderStats software = render->stats();

  World other;
  auto backend = RenderSystem::createHeadless(kW, kH, true);
  ASSERT_TRUE(backend);
  RenderSystem* null = other.addSystem<RenderSystem>(std::move(backend));
  Object* cam = other.createObject("cam");
  // The second world gets nothing from the fixture, so its camera is set up by hand. The counts
  // can match only if it sees the same area.
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<Camera>()->orthographicSize = 3;
  buildScene(other);
  other.runFrame(1.0f / 60);

  EXPECT_TRUE(null->isNull());
  EXPECT_EQ(null->stats().renderers, software.renderers);
  EXPECT_EQ(null->stats().triangles, software.triangles);
  EXPECT_EQ(null->stats().batches, software.batches);
  EXPECT_EQ(software.renderers, 6);
  EXPECT_GT(software.drawCalls, 0);
  EXPECT_EQ(null->stats().drawCalls, 0);
  std::vector<std::uint8_t> pixels;
  EXPECT_FALSE(null->readPixels(0, 0, 4, 4, pixels));
  // The count is a running total, so it is compared with its value just before the call.
  int errors = Log::errorCount();
  EXPECT_FALSE(null->saveScreenshot(tempPath("null.png")));
  EXPECT_EQ(Log::errorCount(), errors + 1);
}

TEST_F(BackendTest, ScreenshotsAreByteIdenticalAndShowTheFrame) {
  const std::string a = tempPath("vb_shot_a.png"), b = tempPath("vb_shot_b.png");
  makeSystem(false);
  int errors = Log::errorCount();
  EXPECT_FALSE(render->saveScreenshot(a));  // no frame yet
  EXPECT_EQ(Log::errorCount(), errors + 1);
  buildScene(world);
  frame();
  ASSERT_TRUE(render->saveScreenshot(a));
  {
    // A separate world and renderer, so equal files cannot come from shared state. The background
    // is set too, since it fills most of the picture.
    World second;
    auto backend = RenderSystem::createHeadless(kW, kH, false);
    RenderSystem* r2 = second.addSystem<RenderSystem>(std::move(backend));
    Object* cam = second.createObject("cam");
    cam->transform().setPosition({0, 0, -10});
    Camera* c = cam->addComponent<Camera>();
    c->orthographicSize = 3;
    c->backgroundColor = Color::black();
    buildScene(second);
    second.runFrame(1.0f / 60);
    ASSERT_TRUE(r2->saveScreenshot(b));
  }
  std::vector<char> bytesA = readFile(a), bytesB = readFile(b);
  // Two unreadable files would compare as equal, so emptiness is ruled out first.
  ASSERT_FALSE(bytesA.empty());
  EXPECT_EQ(bytesA, bytesB);

  // The PNG holds the frame: same size and the same pixels as read back.
  SDL_Surface* png = IMG_Load(a.c_str());
  ASSERT_TRUE(png);
  // RGBA32 puts the bytes in the order r, g, b, a on any machine, which the bytewise comparison
  // below needs.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(png);
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->w, kW);
  EXPECT_EQ(rgba->h, kH);
  std::vector<std::uint8_t> frameBytes;
  ASSERT_TRUE(render->readPixels(0, 0, kW, kH, frameBytes));
  // SDL may pad its rows, so the surface is stepped by pitch, while the read-back rows are exactly
  // kW * 4 bytes long.
  int differing = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW * 4; ++x)
      if (static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x] != frameBytes[y * kW * 4 + x])
        ++differing;
  SDL_FreeSurface(rgba);
  EXPECT_EQ(differing, 0);
}

TEST_F(BackendTest, ReadPixelsUsesABottomLeftOrigin) {
  makeSystem(false);
  addSprite("corner", square({0, 1, 0, 1}, {0, 0}), {-4, -3, 0});  // bottom-left 8 x 8 pixels
  frame();
  std::vector<std::uint8_t> p;
  ASSERT_TRUE(render->readPixels(0, 0, 10, 10, p));
  ASSERT_EQ(p.size(), 400u);
  // The origin applies to the requested rectangle, but the returned rows run from the top: row 9
  // is the lowest on screen. The block fills columns 0 to 7 and rows 2 to 9. Blue and alpha are
  // fixed here, so only red and green are compared.
  auto px = [&](int x, int yFromTop) {
    return Rgba{p[(yFromTop * 10 + x) * 4], p[(yFromTop * 10 + x) * 4 + 1], 0, 255};
  };
  EXPECT_EQ(px(0, 9), (Rgba{0, 255, 0, 255}));  // bottom row of the block
  EXPECT_EQ(px(7, 2), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(px(8, 9), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(px(0, 1), (Rgba{0, 0, 0, 255}));
  // Outside the frame reads as transparent.
  ASSERT_TRUE(render->readPixels(-2, 0, 4, 1, p));
  // Reading starts at x = -2, so pixels 0 and 1 lie outside the frame; pixel 2 is screen column 0,
  // with its alpha in byte 11.
  EXPECT_EQ(p[3], 0);
  EXPECT_EQ(p[2 * 4 + 3], 255);
}

TEST_F(BackendTest, OverlaysDrawAfterCamerasInOrder) {
  makeSystem(false);
  addSprite("s", square({0, 1, 0, 1}), {0, 0, 0});
  std::vector<int> calls;
  auto box = [&](int tag, Color c) {
    // The tag and colour are captured by value because box's parameters are gone when the overlay
    // is drawn; calls outlives both frames.
    return [&calls, tag, c](DrawList& list) {
      calls.push_back(tag);
      const Vec2 corners[4] = {{30, 20}, {40, 20}, {40, 30}, {30, 30}};  // pixels, bottom-left origin
      list.quad(corners, Color32::from(c));
    };
  };
  // Added in the reverse of their order, so the calls must follow the numbers. Both fill the same
  // square, and red on top shows that order 10 came last.
  render->addOverlay(10, box(2, {1, 0, 0, 1}));
  int first = render->addOverlay(-1000, box(1, {0, 0, 1, 1}));
  frame();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(pixel(35, 25), kRed);
  EXPECT_EQ(pixel(30, 20), kRed);
  // The sprite covers x 28 to 35 and y 20 to 27, so column 29 shows it just outside the overlay's
  // left edge at 30.
  EXPECT_EQ(pixel(29, 20), kGreen);
  render->removeOverlay(first);
  calls.clear();
  frame();
  EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST_F(BackendTest, ResizeChangesTheSurfaceAndTheScreen) {
  makeSystem(false);
  addSprite("s", square({0, 1, 0, 1}), {0, 0, 0});
  frame();
  render->resize(32, 96);
  EXPECT_EQ(Screen::width(), 32);
  EXPECT_EQ(Screen::height(), 96);
  frame();
  // 96 pixels show 6 units: 16 a unit, centred at (16, 48). Textures are uploaded again.
  EXPECT_EQ(pixel(16, 48), kGreen);
  // The sprite is now 16 pixels wide and covers x 8 to 23 and y 40 to 55, so this is its top right
  // pixel.
  EXPECT_EQ(pixel(23, 55), kGreen);
  EXPECT_EQ(pixel(25, 48), kBlack);
}

}  // namespace
}  // namespace vb::test
