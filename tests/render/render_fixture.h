#pragma once
// A world drawn headless into a small software surface, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace vb::test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};

// 64 x 48 pixels; the camera at the origin shows 8 x 6 world units, so one unit is 8 pixels
// and the world origin is pixel (32, 24) from the bottom-left.
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kW = 64, kH = 48;

  void SetUp() override { makeSystem(false); }

  void makeSystem(bool nullRenderer) {
    auto backend = RenderSystem::createHeadless(kW, kH, nullRenderer);
    ASSERT_TRUE(backend);
    render = world.addSystem<RenderSystem>(std::move(backend));
    Object* o = world.createObject("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition({0, 0, -10});
    camera = o->addComponent<Camera>();
    camera->orthographicSize = 3;
    camera->backgroundColor = Color::black();
  }

  // A texture of solid colours: `colors` row by row from the top.
  static std::shared_ptr<Texture> texture(int w, int h, std::vector<Color> colors) {
    return Texture::fromColors(w, h, colors, TextureFilter::Point);
  }
  // One world unit square of one colour, pivot in the centre.
  static std::shared_ptr<Sprite> square(Color c, Vec2 pivot = {0.5f, 0.5f}) {
    return Sprite::fromTexture(texture(1, 1, {c}), {}, pivot, 1);
  }
  // Left half red, right half green: 8 x 4 pixels, 1 x 0.5 world units. (SDL's
  // software renderer samples textures of one or two pixels too coarsely to test.)
  static std::shared_ptr<Sprite> halves() {
    std::vector<Color> c;
    for (int i = 0; i < 32; ++i) c.push_back(i % 8 < 4 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    return Sprite::fromTexture(texture(8, 4, c), {}, {0.5f, 0.5f}, 8);
  }

  // Top half blue, bottom half red: 8 x 8 pixels, one world unit square.
  static std::shared_ptr<Sprite> topBottom() {
    std::vector<Color> c;
    for (int i = 0; i < 64; ++i) c.push_back(i / 8 < 4 ? Color{0, 0, 1, 1} : Color{1, 0, 0, 1});
    return Sprite::fromTexture(texture(8, 8, c), {}, {0.5f, 0.5f}, 8);
  }

  SpriteRenderer* addSprite(const std::string& name, std::shared_ptr<Sprite> sprite, Vec3 position) {
    Object* o = world.createObject(name);
    o->transform().setPosition(position);
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    return r;
  }

  void frame() { world.runFrame(1.0f / 60.0f); }

  // Pixel at x, y counted from the bottom-left.
  Rgba pixel(int x, int y) {
    std::vector<std::uint8_t> p;
    EXPECT_TRUE(render->readPixels(x, y, 1, 1, p));
    if (p.size() < 4) return {-1, -1, -1, -1};
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixel at the centre of the pixel that shows a world point, for the main camera.
  Rgba at(Vec2 world) {
    Vec3 s = camera->worldToScreen({world.x, world.y, 0});
    return pixel(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
  }

  World world;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
};

}  // namespace vb::test
