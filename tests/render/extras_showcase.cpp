// One headless frame with lines (round and mitred), every particle preset loaded
// from its template file, and world text, written to a PNG beside the tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_register.h"
#include "engine/render/particle_system.h"
#include "engine/render/register.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/templates.h"

namespace vb {
namespace {

// Renders two lines, four particle effects and some labels without a window, saves the last frame
// as a PNG and counts the pixels that differ from the sky. SetUp sets the asset root and registers
// the components before the test loads templates that need both. The test then places the effects,
// runs 100 frames and saves the picture before it checks anything in it, so the PNG is there to
// look at when a count fails. Areas are given in world units and turned into pixels through the
// camera.
constexpr int kW = 480, kH = 270;
const Color kSky{0.12f, 0.14f, 0.30f, 1};

class ShowcaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setAssetRoot(findAssetRoot(VELBROOKE_TEST_BIN_DIR));
    ASSERT_FALSE(assetRoot().empty());
    registerRenderComponents();
    registerLineAndParticleComponents();
    auto backend = RenderSystem::createHeadless(kW, kH, false);
    ASSERT_TRUE(backend);
    render = world.addSystem<RenderSystem>(std::move(backend));
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
    // The view is 6 units high over 270 pixels, which gives 45 a unit, and 480 / 45 = 10.67 units
    // wide. x runs from -5.33 to 5.33, so lines that end at -5 and 5 fit.
    camera->orthographicSize = 3;  // 45 pixels a unit
    camera->backgroundColor = kSky;
  }

  // Pixels in a world rectangle that differ from the background.
  int litPixels(Rect area) {
    // Two opposite corners are converted and the size is their difference, so the area follows the
    // camera: 2.4 x 2.6 units become about 108 x 117 pixels.
    Vec3 a = camera->worldToScreen({area.x, area.y, 0}),
         b = camera->worldToScreen({area.x + area.w, area.y + area.h, 0});
    int x = static_cast<int>(a.x), y = static_cast<int>(a.y), w = static_cast<int>(b.x) - x,
        h = static_cast<int>(b.y) - y;
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(render->readPixels(x, y, w, h, px));
    // The sky goes through the same conversion to bytes as a colour that is drawn, so that plain
    // background differs by little or nothing.
    const std::uint8_t bg[3] = {Color::to8(kSky.r), Color::to8(kSky.g), Color::to8(kSky.b)};
    // A pixel counts when its red, green and blue differences add up to more than 24, which leaves
    // out small rounding differences. Alpha is not compared.
    int lit = 0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4)
      if (std::abs(px[i] - bg[0]) + std::abs(px[i + 1] - bg[1]) + std::abs(px[i + 2] - bg[2]) > 24) ++lit;
    return lit;
  }

  // Corner and cap counts of 10 give the round line, and 0 for both gives the mitred one.
  LineRenderer* line(std::vector<Vec3> points, float width, Color from, Color to, int corners, int caps) {
    auto* l = world.createObject("line")->addComponent<LineRenderer>();
    l->setPositions(std::move(points));
    l->setWidth(width);
    l->startColor = from;
    l->endColor = to;
    l->numCornerVertices = corners;
    l->numCapVertices = caps;
    return l;
  }

  TextRenderer* text(const std::string& s, Vec2 at, float size) {
    Object* o = world.createObject("label");
    o->transform().setPosition({at.x, at.y, 0});
    auto* t = o->addComponent<TextRenderer>();
    t->text = s;
    t->fontSize = size;
    t->color = Color(1, 0.95f, 0.8f);
    return t;
  }

  World world;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
};

TEST_F(ShowcaseTest, LinesParticlesAndTextInOneScreenshot) {
  int errors = 0;
  std::string firstError;
  auto old = Log::setSink([&](LogLevel l, std::string_view t) {
    // The level is tested first, so errors++ runs for errors alone, and the text is kept when the
    // old count was 0. It is copied into a string because the view need not outlive the call.
    if (l == LogLevel::Error && errors++ == 0) firstError = t;
  });

  line({{-5, 2.2f, 0}, {-3.8f, 1.2f, 0}, {-2.6f, 2.2f, 0}, {-1.4f, 1.2f, 0}, {-0.2f, 2.2f, 0}}, 0.35f,
       Color(1, 0.4f, 0.6f), Color(1, 0.85f, 0.3f), 10, 10);
  line({{0.6f, 2.2f, 0}, {1.8f, 1.2f, 0}, {3.0f, 2.2f, 0}, {4.2f, 1.2f, 0}, {5.0f, 2.2f, 0}}, 0.35f,
       Color(0.4f, 0.9f, 1), Color(0.6f, 0.5f, 1), 0, 0);
  text("Lines, particles and text", {0, 0.55f}, 0.45f);

  // Smoke and bubbles need a while to fill out; the confetti is thrown 2/3 s before the shot.
  const char* presets[] = {"sparkles", "smoke", "bubbles", "confetti"};
  const float xs[] = {-4, -1.35f, 1.35f, 4}, ys[] = {-1.5f, -2.3f, -2.3f, -2.6f};
  std::vector<ParticleSystem*> systems(4);
  auto place = [&](int i) {
    Object* t = TemplateStore::of(world).load(std::string("templates/effects/") + presets[i] + ".json");
    ASSERT_NE(t, nullptr) << presets[i];
    // The loaded template stays as it is; what appears in the world is a copy at the given place,
    // with no turn.
    Object* fx = instantiate(*t, {xs[i], ys[i], 0}, 0);
    systems[i] = fx->getComponent<ParticleSystem>();
    ASSERT_NE(systems[i], nullptr) << presets[i];
    ASSERT_NE(systems[i]->sprite, nullptr) << presets[i];
    text(presets[i], {xs[i], -2.75f}, 0.28f);
  };
  for (int i = 0; i < 3; ++i) place(i);
  for (int f = 0; f < 100; ++f) {
    // Placed before frame 60 runs, the confetti gets frames 60 to 99, which are 40 frames or 2/3
    // s. The other three get all 100, about 1.67 s.
    if (f == 60) place(3);
    world.runFrame(1 / 60.0f);
  }

  std::string path = std::string(VELBROOKE_TEST_BIN_DIR) + "/extras_showcase.png";
  ASSERT_TRUE(ScreenCapture::savePng(path));
  Log::setSink(old);
  EXPECT_EQ(errors, 0) << firstError;

  for (int i = 0; i < 4; ++i) {
    EXPECT_GT(systems[i]->particleCount(), 3) << presets[i];
    EXPECT_TRUE(systems[i]->isPlaying()) << presets[i];
    // The area reaches from y = -2.4 to 0.2, between the label at -2.75 and the title at 0.55, so
    // the effect itself has to light the pixels.
    EXPECT_GT(litPixels({xs[i] - 1.2f, -2.4f, 2.4f, 2.6f}), 150) << presets[i];
  }
  // Each of the four stretches is about 1.56 units long. At a width of 0.35 they cover some 2.2
  // square units, or 4400 pixels at 45 x 45 a unit, so 1500 asks for about a third of the line.
  EXPECT_GT(litPixels({-5.2f, 1.0f, 5, 1.4f}), 1500);    // the round line
  EXPECT_GT(litPixels({0.5f, 1.0f, 4.7f, 1.4f}), 1500);  // the mitred line
  EXPECT_GT(litPixels({-2.5f, 0.35f, 5, 0.4f}), 300);    // the title
}

}  // namespace
}  // namespace vb
