// Sprites loaded by asset path: SVG rasterised once at the screen's scale, PNG
// decoded, sidecar settings, and the scene field that names them.
#include "engine/render/sprite_cache.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/register.h"
#include "engine/render/sprite.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"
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

// Loads sprites by asset path from a folder written for each test and checks their size, pixels,
// settings, errors and the pixels kept on disk. The cache is one object for the whole process, so
// SetUp empties it after changing the asset root, and TearDown puts back the scale, the disk
// folder and the root. An SVG that states its size has that size at load and gets its pixels when
// they are first read or drawn, so tests ask hasPixels before they touch them. Clearing the cache
// plays the part of a new run.
class SpriteCacheTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    previousRoot_ = assetRoot();
    // One folder per test: CTest runs the tests of this file in parallel processes.
    root_ = fs::path(::testing::TempDir()) /
            ("vb_render_assets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Files left by an earlier run that was cut short would otherwise mix with the ones written
    // here.
    fs::remove_all(root_);
    fs::create_directories(root_ / "sprites");
    write("sprites/lamp.svg", kSvg);
    write("sprites/pin.svg", kSvg);
    // Settings for a sprite are in a file with the sprite's full name plus ".json". The lamp has
    // none and shows the defaults, while the one for bad.svg is there to be refused.
    write("sprites/pin.svg.json", R"({ "pixelsPerUnit": 50, "pivot": [0, 1] })");
    write("sprites/bad.svg", kSvg);
    write("sprites/bad.svg.json", R"({ "pixelsPerUnit": -1 })");
    write("sprites/junk.png", "not an image");
    setAssetRoot(root_.string());
    // Sprites are found by their path below the root, so one loaded under another root could
    // answer for the same path here.
    SpriteCache::global().clear();
    registerRenderComponents();
  }
  void TearDown() override {
    // The cache outlives the test, so it must let go of this folder and scale before the next test
    // loads anything.
    SpriteCache::global().setDiskFolder({});
    SpriteCache::global().setScale(1);
    SpriteCache::global().clear();
    setAssetRoot(previousRoot_);
    fs::remove_all(root_);
  }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before the next load.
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
  // Four bytes a pixel: column 150 of the first row starts at byte 600, and byte 602 is its blue.
  const std::uint8_t* p = a->texture->pixels();
  EXPECT_EQ(p[0], 255);              // red at the left
  EXPECT_EQ(p[(150) * 4 + 2], 255);  // blue at the right
  EXPECT_EQ(p[(150) * 4 + 0], 0);

  // Drawn: 2 x 1 units at 8 pixels a unit.
  addSprite("lamp", a, {0, 0, 0});
  frame();
  // The sprite covers x from -1 to 1, so these two points are in the middle of its halves and 1.1
  // is just outside.
  EXPECT_EQ(at({-0.5f, 0}), kRed);
  EXPECT_EQ(at({0.5f, 0}), kBlue);
  EXPECT_EQ(at({1.1f, 0}), kBlack);
}

TEST_F(SpriteCacheTest, SidecarSetsDensityAndPivot) {
  auto s = SpriteCache::global().load("sprites/pin.svg");
  ASSERT_TRUE(s);
  // 200 x 100 pixels at 50 a unit are 4 x 2 units. The pivot (0, 1) is the top left corner, so the
  // sprite extends right and down from it and its bounds start at y = -2.
  EXPECT_EQ(s->size(), (Vec2{4, 2}));
  EXPECT_EQ(s->pivot, (Vec2{0, 1}));
  EXPECT_EQ(s->localBounds(), (Rect{0, -2, 4, 2}));
}

TEST_F(SpriteCacheTest, ScreenScaleRaisesResolutionNotSize) {
  // The scale must be set before the load, which fixes the pixel size. At 2 the lamp has 400
  // pixels across, and as its size stays 2 units, each unit now covers 200 of them.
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
  // A missing file and one that cannot be decoded must be named by path, and a bad setting by its
  // own name.
  for (Case c : {Case{"sprites/none.svg", "sprites/none.svg"}, Case{"sprites/bad.svg", "pixelsPerUnit"},
                 Case{"sprites/junk.png", "sprites/junk.png"}}) {
    std::string error;
    EXPECT_FALSE(SpriteCache::global().load(c.path, error)) << c.path;
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    // A failed load leaves no entry behind under that path.
    EXPECT_FALSE(SpriteCache::global().contains(c.path));
  }
}

TEST_F(SpriteCacheTest, PngLoadsAtItsPixelSize) {
  auto tex = Texture::fromColors(4, 2, std::vector<Color>(8, Color{0, 1, 0, 1}));
  ASSERT_TRUE(tex->savePng((root_ / "sprites/dot.png").string()));
  auto s = SpriteCache::global().load("sprites/dot.png");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->texture->width(), 4);
  // A PNG without settings gets the same 100 pixels a unit as an SVG: 4 / 100 by 2 / 100.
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
  // This compares pointers: the scene field must go through the same cache and share its sprite,
  // not make a second one.
  EXPECT_EQ(lamp->sprite, SpriteCache::global().load("sprites/lamp.svg"));
  EXPECT_EQ(lamp->sortingOrder, 4);
  // The last two digits of the colour are its alpha: 80 in hex is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(lamp->color.a, 128 / 255.0f, 1e-3f);
  auto* ghost = objects[1]->getComponent<SpriteRenderer>();
  ASSERT_TRUE(ghost);
  // A sprite that cannot be loaded leaves the field empty, but the object and its component are
  // still made.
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
  // The smallest int has no positive counterpart, so a reader that took the digits as an int and
  // negated them afterwards would overflow.
  EXPECT_EQ(cam->depth, INT_MIN);
  EXPECT_EQ(cam->viewport, (Rect{0, 0.5f, 1, 0.5f}));
  EXPECT_EQ(cam->clearFlags, CameraClear::DepthOnly);
  // Zero is a real value here, a camera that shows no layer, and must not be taken for a field
  // left out.
  EXPECT_EQ(cam->cullingMask, 0u);
  auto* text = objects[1]->getComponent<TextRenderer>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "Points: 3");
  EXPECT_EQ(text->alignment, TextAlignment::Right);
  EXPECT_TRUE(text->bold);
}

// An SVG's size comes from its own attributes, and its pixels from the first draw; a
// file whose size cannot be read so is rasterised at load.
TEST_F(SpriteCacheTest, SvgIsRasterisedWhenFirstDrawn) {
  SpriteCache& cache = SpriteCache::global();
  auto lamp = cache.load("sprites/lamp.svg");
  ASSERT_TRUE(lamp);
  // The width is known while there are no pixels yet. This must be asked before the frame below,
  // which draws the sprite and so fills them in.
  EXPECT_FALSE(lamp->texture->hasPixels());
  EXPECT_EQ(lamp->texture->width(), 200);
  addSprite("lamp", lamp, {0, 0, 0});
  frame();
  EXPECT_TRUE(lamp->texture->hasPixels());
  EXPECT_EQ(at({-0.5f, 0}), kRed);
  EXPECT_EQ(at({0.5f, 0}), kBlue);

  struct Case {
    const char* what;
    const char* root;  // attributes of the root element
    int width, height;
    bool deferred;
  };
  const char* body = "><rect x='0' y='0' width='30' height='20' fill='#00ff00'/></svg>";
  // Width 30 with a 30 x 20 viewBox gives the height by ratio, 30 x 20 / 30 = 20; the -5 -5 is an
  // origin and adds nothing. Fractions, units such as cm and a missing size are left to the
  // rasteriser at load. A width or height of 0 in the table means that it is not compared.
  const Case cases[] = {
      {"pixels", "width='30px' height='20px'", 30, 20, true},
      {"viewBox only", "viewBox='0,0 30 20'", 30, 20, true},
      {"width and viewBox", "width='30' viewBox='-5 -5 30 20'", 30, 20, true},
      {"fractions", "width='30.5' height='20'", 0, 20, false},
      {"units", "width='3cm' height='2cm'", 0, 0, false},
      {"no size", "", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("sprites/case.svg", std::string("<svg xmlns='http://www.w3.org/2000/svg' ") + c.root + body);
    // Each case writes to the same path, so without this the load would return the sprite of the
    // case before.
    cache.clear();
    std::string error;
    auto s = cache.load("sprites/case.svg", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->texture->hasPixels(), !c.deferred);
    if (c.width) {
      EXPECT_EQ(s->texture->width(), c.width);
    }
    if (c.height) {
      EXPECT_EQ(s->texture->height(), c.height);
    }
  }
}

// A file the rasteriser refuses fails at load with its line, not later as a blank sprite.
TEST_F(SpriteCacheTest, ARefusedSvgFailsAtLoad) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "SDL_image keeps 16 bytes of an SVG file it refuses, which the leak checker reports";
#endif
  std::vector<std::string> errors;
  auto old = Log::setSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  // The text has no size to read, so the load has to rasterise it at once, and that is where it is
  // refused.
  write("sprites/cut.svg", "this is not an image");
  std::string error;
  EXPECT_FALSE(SpriteCache::global().load("sprites/cut.svg", error));
  EXPECT_NE(error.find("sprites/cut.svg"), std::string::npos) << error;
  Log::setSink(old);
  // The overload that takes an error string hands the message to the caller and must not log it as
  // well.
  EXPECT_TRUE(errors.empty());
}

// The size read from the attributes is the size the rasteriser gives, for every SVG we ship.
TEST_F(SpriteCacheTest, ReadSizeMatchesTheRasterisedSizeForOurSvgs) {
  setAssetRoot(VELBROOKE_ASSET_ROOT);
  SpriteCache& cache = SpriteCache::global();
  int files = 0, deferred = 0;
  for (const auto& e : fs::recursive_directory_iterator(VELBROOKE_ASSET_ROOT)) {
    if (e.path().extension() != ".svg") continue;
    // The cache takes paths relative to the asset root; generic_string gives them forward slashes
    // on every platform.
    const std::string rel = fs::relative(e.path(), VELBROOKE_ASSET_ROOT).generic_string();
    ++files;
    // At 1.5 an odd width such as 25 becomes 37.5, so this also checks that both ways round alike.
    for (float scale : {1.0f, 1.5f}) {
      cache.setScale(scale);
      cache.setEager(false);
      cache.clear();
      auto lazy = cache.load(rel);
      cache.setEager(true);
      // Without this clear the eager load would return the lazy sprite, and the test would compare
      // it with itself.
      cache.clear();
      auto eager = cache.load(rel);
      cache.setEager(false);
      ASSERT_TRUE(lazy && eager) << rel;
      deferred += !lazy->texture->hasPixels();
      EXPECT_EQ(lazy->texture->width(), eager->texture->width()) << rel << " at " << scale;
      EXPECT_EQ(lazy->texture->height(), eager->texture->height()) << rel << " at " << scale;
    }
  }
  // If the walk found no SVG, the loop would check nothing and still pass.
  EXPECT_GT(files, 0);
  // Each file is counted once for each of the two scales, so a single file that had to be
  // rasterised at load makes the sum too small.
  EXPECT_EQ(deferred, 2 * files) << "every SVG we ship states its size";
}

// The pixels kept between runs: a later run reads them when first needed; an entry that
// is damaged, truncated or for other content or another scale is never used as it is.
TEST_F(SpriteCacheTest, KeptPixelsAreUsedOnlyWhileTheyCheckOut) {
  const fs::path kept = root_ / "kept";
  SpriteCache& cache = SpriteCache::global();
  cache.setDiskFolder(kept.string());
  // Calling pixels is what triggers the reading or rasterising, and the result is copied so that
  // it can be compared after the cache is cleared.
  auto pixelsOf = [](const Sprite& s) {
    const std::uint8_t* p = s.texture->pixels();
    return std::vector<std::uint8_t>(p, p + static_cast<std::size_t>(s.texture->width()) * s.texture->height() * 4);
  };
  auto fresh = cache.load("sprites/lamp.svg");
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fs::exists(kept)) << "nothing is rasterised, nor kept, before the pixels are needed";
  const std::vector<std::uint8_t> expected = pixelsOf(*fresh);
  std::vector<fs::path> entries;
  for (const auto& e : fs::directory_iterator(kept)) entries.push_back(e.path());
  ASSERT_EQ(entries.size(), 1u);
  const fs::path entry = entries[0];
  // The size is taken while the entry is whole; it places the damage below and later shows that
  // the entry was written again in full.
  const auto entrySize = fs::file_size(entry);

  // The next run (a cleared cache): the size at once, the pixels when read.
  auto reload = [&] {
    cache.clear();
    return cache.load("sprites/lamp.svg");
  };
  auto warm = reload();
  ASSERT_TRUE(warm);
  EXPECT_FALSE(warm->texture->hasPixels());
  EXPECT_EQ(warm->texture->width(), 200);
  EXPECT_EQ(warm->size(), (Vec2{2, 1}));
  EXPECT_EQ(pixelsOf(*warm), expected);

  struct Damage {
    const char* what;
    std::function<void()> apply;
    bool warns;  // found out only when the pixels are read
  };
  auto poke = [&](std::uintmax_t at) {
    // Opened for reading and writing so that one byte is replaced in place; opening for writing
    // alone would empty the file.
    std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.put('\x5a');
  };
  // A changed pixel leaves the length and the header right, so it is noticed only when the pixels
  // are read, and that gives the warning. The other three already fail on length or header, count
  // as no entry at all and pass without a message.
  const Damage damages[] = {
      {"a changed pixel", [&] { poke(entrySize - 7); }, true},
      {"a cut-off file", [&] { fs::resize_file(entry, entrySize - 100); }, false},
      {"a broken header", [&] { poke(0); }, false},
      {"an empty file", [&] { std::ofstream(entry, std::ios::trunc); }, false},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    d.apply();
    std::vector<std::string> warnings;
    auto old = Log::setSink([&](LogLevel, std::string_view text) { warnings.emplace_back(text); });
    auto again = reload();
    ASSERT_TRUE(again);
    // The damaged pixels must not come through: the SVG is rasterised again, and that also writes
    // a new entry. The sink stays in place until after this line because the warning appears
    // during the read.
    EXPECT_EQ(pixelsOf(*again), expected);
    Log::setSink(old);
    EXPECT_EQ(warnings.size(), d.warns ? 1u : 0u);
    EXPECT_EQ(fs::file_size(entry), entrySize) << "the entry is written again";
    auto repaired = reload();
    // The repaired entry is accepted at load, so once more the size is there before the pixels.
    EXPECT_FALSE(repaired->texture->hasPixels());
    EXPECT_EQ(pixelsOf(*repaired), expected);
  }

  // Another scale and other content get entries of their own.
  cache.setScale(2);
  auto big = cache.load("sprites/lamp.svg");
  EXPECT_EQ(big->texture->width(), 400);
  EXPECT_EQ(big->texture->pixels()[0], 255);
  // One entry for scale 1 and one for scale 2; the larger one must not overwrite the smaller.
  EXPECT_EQ(std::distance(fs::directory_iterator(kept), fs::directory_iterator()), 2);
  cache.setScale(1);
  // Same path, size and scale as before, with only the colour changed, so nothing but the content
  // can show that the kept entry no longer fits.
  write("sprites/lamp.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
        "<rect x='0' y='0' width='200' height='100' fill='#00ff00'/></svg>");
  auto changed = reload();
  EXPECT_EQ(changed->texture->pixels()[1], 255) << "green, not the red kept for the old file";
  EXPECT_EQ(changed->texture->pixels()[0], 0);
}

}  // namespace
}  // namespace vb::test
