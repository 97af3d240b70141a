// World text: drawn through a system font, aligned about the object, cached per
// text and pixel size.
#include "engine/core/object.h"
#include "engine/render/fonts.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_renderer.h"
#include "tests/render/render_fixture.h"

namespace vb::test {
namespace {

class TextTest : public RenderTest {
 protected:
  // A skip in SetUp keeps the test body from running, so machines without a font report a skip and
  // not a failure.
  void SetUp() override {
    RenderTest::SetUp();
    if (findFontFile(false).empty()) GTEST_SKIP() << "no font installed (fonts-dejavu-core)";
  }

  TextRenderer* addText(const std::string& s, Vec3 position, TextAlignment align = TextAlignment::Center) {
    Object* o = world.createObject("text");
    o->transform().setPosition(position);
    auto* t = o->addComponent<TextRenderer>();
    t->text = s;
    t->fontSize = 1;
    t->alignment = align;
    return t;
  }

  // Lit pixels (not background) in columns [x0, x1) of the whole frame.
  int litIn(int x0, int x1) {
    // Four bytes a pixel, of which only the first, red, is compared: text without red would count
    // as unlit. The threshold of 64 leaves out faint glyph edges.
    std::vector<std::uint8_t> p;
    EXPECT_TRUE(render->readPixels(0, 0, kW, kH, p));
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = x0; x < x1; ++x)
        if (p[(y * kW + x) * 4] > 64) ++n;
    return n;
  }
};

TEST_F(TextTest, DrawsGlyphPixelsInItsColour) {
  TextRenderer* t = addText("88", {0, 0, 0});
  t->color = {1, 0, 0, 1};
  frame();
  EXPECT_GT(litIn(0, kW), 20);
  std::vector<std::uint8_t> p;
  render->readPixels(0, 0, kW, kH, p);
  for (std::size_t i = 0; i < p.size(); i += 4) EXPECT_EQ(p[i + 1], 0) << "no green in red text";
  // Emptied text must vanish on the next frame, not leave its last image showing.
  t->text.clear();
  frame();
  EXPECT_EQ(litIn(0, kW), 0);
}

// The object projects to column 32. Each check for emptiness leaves one column of slack at that
// edge for glyph smoothing.
TEST_F(TextTest, AlignmentPutsTheTextBesideThePosition) {
  TextRenderer* t = addText("888", {0, 0, 0}, TextAlignment::Left);
  frame();
  EXPECT_GT(litIn(32, kW), 20);
  EXPECT_EQ(litIn(0, 31), 0);
  t->alignment = TextAlignment::Right;
  frame();
  EXPECT_GT(litIn(0, 32), 20);
  EXPECT_EQ(litIn(33, kW), 0);
}

TEST_F(TextTest, LineBreaksStackLines) {
  TextRenderer* t = addText("8", {0, 0, 0});
  Rect one = t->boundsWorld();
  // The bounds follow the text at once, with no frame between. The width stays that of the widest
  // line, and the block stays centred on the object.
  t->text = "8\n8";
  Rect two = t->boundsWorld();
  EXPECT_GT(one.h, 0.9f);
  EXPECT_NEAR(two.h, 2 * one.h, 1e-4f);
  EXPECT_NEAR(two.w, one.w, 1e-4f);
  EXPECT_NEAR(two.center().y, 0, 1e-4f);
}

TEST_F(TextTest, RasterisedOncePerTextAndSize) {
  // The cache is shared by the whole process, so entries from earlier tests would spoil the
  // counts.
  TextCache::global().clear();
  addText("Points: 1", {0, 1, 0});
  addText("Points: 1", {0, -1, 0});
  frame();
  frame();
  EXPECT_EQ(TextCache::global().size(), 1u);
  camera->orthographicSize = 1.5f;  // twice the pixels a unit: a new size
  frame();
  // The entry for the old size is still held beside the new one.
  EXPECT_EQ(TextCache::global().size(), 2u);
}

}  // namespace
}  // namespace vb::test
