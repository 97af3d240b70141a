// The draw-list API other rooms build on: a custom renderer adding untextured
// and textured triangles in world units; and textures built from pixels.
#include "engine/render/draw_list.h"

#include "engine/core/object.h"
#include "engine/scene/reflect_impl.h"
#include "tests/render/render_fixture.h"

namespace vb::test {

// A renderer drawing an untextured square with a colour per corner and a triangle mesh.
class ShapeRenderer : public Renderer {
  VB_COMPONENT(ShapeRenderer, Renderer)
 public:
  Color32 fill{255, 0, 0, 255};
  const Texture* meshTexture = nullptr;
  void submit(DrawList& list, const Camera&) override {
    Vec3 p = transform().position();
    const Vec2 square[4] = {{p.x - 1, p.y - 1}, {p.x, p.y - 1}, {p.x, p.y}, {p.x - 1, p.y}};
    list.quad(square, fill);
    const Vec2 tri[3] = {{p.x + 0.5f, p.y - 1}, {p.x + 2.5f, p.y - 1}, {p.x + 0.5f, p.y + 1}};
    const Vec2 uv[3] = {{0, 0}, {1, 0}, {0, 1}};
    const Color32 colors[3] = {{0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}};
    const int idx[3] = {0, 1, 2};
    list.mesh(meshTexture, tri, meshTexture ? uv : nullptr, colors, 3, idx, 3);
  }
};

VB_REFLECT(ShapeRenderer) {}

namespace {

TEST_F(RenderTest, CustomRendererDrawsUntexturedAndMeshTriangles) {
  auto* shape = world.createObject("shape")->addComponent<ShapeRenderer>();
  shape->transform().setPosition({0, 0, 0});
  frame();
  EXPECT_EQ(at({-0.5f, -0.5f}), kRed);
  EXPECT_EQ(at({0.8f, -0.7f}), kGreen);
  EXPECT_EQ(at({2.2f, 0.8f}), kBlack);  // outside the triangle's hypotenuse
  EXPECT_EQ(render->stats().triangles, 3);
  EXPECT_EQ(render->stats().batches, 1);  // both untextured

  auto tex = texture(1, 1, {{1, 1, 1, 1}});
  shape->meshTexture = tex.get();
  frame();
  EXPECT_EQ(at({0.8f, -0.7f}), kGreen);  // white texture times green vertices
  EXPECT_EQ(render->stats().batches, 2);
  // The default bounds are an empty rectangle at the position.
  EXPECT_EQ(shape->boundsWorld(), (Rect{0, 0, 0, 0}));
}

TEST(DrawListTest, MapsWorldToPixelsAndBatchesByTexture) {
  DrawList list;
  list.begin(Affine2{10, 0, 0, -10, 100, 50});  // 10 pixels a unit, y down, origin at (100, 50)
  EXPECT_FLOAT_EQ(list.pixelsPerUnit(), 10);
  auto a = Texture::fromColors(1, 1, {{1, 1, 1, 1}});
  auto b = Texture::fromColors(1, 1, {{1, 1, 1, 1}});
  list.triangle({0, 0}, {1, 0}, {0, 1}, {}, a.get());
  list.triangle({0, 0}, {1, 0}, {0, 1}, {}, a.get());
  list.triangle({0, 0}, {1, 0}, {0, 1}, {}, b.get());
  list.triangle({0, 0}, {1, 0}, {0, 1}, {}, a.get());
  ASSERT_EQ(list.batches().size(), 3u);
  EXPECT_EQ(list.batches()[0].indexCount, 6);
  EXPECT_EQ(list.batches()[2].firstIndex, 9);
  EXPECT_EQ(list.vertices()[2].x, 100);
  EXPECT_EQ(list.vertices()[2].y, 40);
  EXPECT_EQ(list.triangleCount(), 4);

  DrawList other;
  other.begin({});
  other.triangle({0, 0}, {1, 0}, {0, 1}, {}, a.get());
  list.append(other);
  EXPECT_EQ(list.batches().size(), 3u);  // joins the last run of `a`
  EXPECT_EQ(list.indices().back(), 14);
  list.begin({});
  EXPECT_TRUE(list.vertices().empty());
  EXPECT_TRUE(list.batches().empty());
}

TEST(TextureTest, PixelsColoursAndPng) {
  auto t = Texture::fromColors(1, 3, {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}});
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 1);
  EXPECT_EQ(t->height(), 3);
  EXPECT_EQ(t->pixels()[4 + 1], 255);
  EXPECT_EQ(t->pixels()[8 + 3], 128);
  EXPECT_EQ(t->filter(), TextureFilter::Bilinear);

  // A block written partly outside is clipped, keeping its rows aligned.
  auto big = Texture::fromPixels(4, 4, nullptr);
  std::vector<std::uint8_t> block(3 * 2 * 4);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i);
  big->setPixels(2, 3, 3, 2, block.data());  // only row 0 of the block, columns 0 and 1 fit
  EXPECT_EQ(big->pixels()[(3 * 4 + 2) * 4], 0);
  EXPECT_EQ(big->pixels()[(3 * 4 + 3) * 4], 4);
  EXPECT_EQ(big->pixels()[(2 * 4 + 2) * 4], 0);

  std::vector<unsigned char> png;
  ASSERT_TRUE(t->encodePng(png));
  auto back = Texture::fromEncoded(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->height(), 3);
  EXPECT_EQ(std::vector<std::uint8_t>(back->pixels(), back->pixels() + 12),
            std::vector<std::uint8_t>(t->pixels(), t->pixels() + 12));
  EXPECT_FALSE(Texture::fromEncoded({1, 2, 3}));
  EXPECT_FALSE(Texture::fromPixels(0, 4, nullptr));
}

TEST_F(RenderTest, FrameCapturedIntoATextureShowsAgain) {
  addSprite("s", square({0, 1, 0, 1}), {0, 0, 0});
  frame();
  std::vector<std::uint8_t> pixels;
  ASSERT_TRUE(render->readPixels(28, 20, 8, 8, pixels));
  auto captured = Texture::fromPixels(8, 8, pixels.data());
  // The captured texture changes after upload too.
  auto sprite = Sprite::fromTexture(captured, {}, {0.5f, 0.5f}, 8);
  world.find("s")->setActive(false);
  addSprite("copy", sprite, {2, 0, 0});
  frame();
  EXPECT_EQ(at({2, 0}), kGreen);
  std::vector<std::uint8_t> red(8 * 8 * 4);
  for (std::size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
  captured->setPixels(0, 0, 8, 8, red.data());
  frame();
  EXPECT_EQ(at({2, 0}), kRed);
}

}  // namespace
}  // namespace vb::test
