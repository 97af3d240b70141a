// The photo: the camera copies exactly the frame's area of the drawn screen the
// right way up into an opaque picture shown in the preview, which closes by
// itself after 1.5 s unless kept; a second photo replaces the first and frees
// its texture; the area follows the screen's size and is clipped to it; an
// animation pressed straight after the shutter does not lose the photo; and
// leaving closes the preview and the flash.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/unicornphoto/fixture.h"

namespace vb::test {
namespace {

struct Rgba {
  int r, g, b, a;
};
Rgba pixelOf(const Texture& t, int x, int y) {
  const std::uint8_t* p = t.pixels() + (static_cast<std::size_t>(y) * t.width() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

class PhotoTest : public UnicornTest {
 protected:
  PhotoTest() { render = world.addSystem<RenderSystem>(RenderSystem::createHeadless(1280, 720, false)); }

  // A red square drawn over everything, its bottom-left corner at a world point.
  void redSquareAt(Vec2 corner, float size) {
    Object* marker = world.createObject("RedMarker");
    auto* sprite = marker->addComponent<SpriteRenderer>();
    sprite->sprite = Sprite::fromTexture(Texture::fromColors(1, 1, {Color{1, 0, 0, 1}}), {}, {0, 0}, 1);
    sprite->sortingLayer = "FrontUI";
    sprite->sortingOrder = 99;
    marker->transform().setPosition({corner.x, corner.y, 0});
    marker->transform().setLocalScale({size, size, 1});
  }
  // Runs frames one at a time until a new picture exists; the last drawn frame is then the one copied.
  bool untilPicture(int maxFrames = 40) {
    const Texture* before = unicorn->screenCap.get();
    for (int i = 0; i < maxFrames; ++i) {
      frames(1);
      if (unicorn->screenCap && unicorn->screenCap.get() != before) return true;
    }
    return false;
  }
  // The photo area by hand: the corners through the camera, whole pixels.
  Rect expectedArea() const {
    Vec3 a = camera->worldToScreen(unicorn->minTransformPhotoArea->transform().position());
    Vec3 b = camera->worldToScreen(unicorn->maxTransformPhotoArea->transform().position());
    return {std::floor(a.x), std::floor(a.y), std::floor(b.x) - std::floor(a.x), std::floor(b.y) - std::floor(a.y)};
  }
};

TEST_F(PhotoTest, TheCameraCopiesTheFramesAreaTheRightWayUpIntoThePreview) {
  redSquareAt(unicorn->minTransformPhotoArea->transform().position().xy() + Vec2{0.05f, 0.05f}, 0.6f);
  frames(1);
  press("Panel/Camera");
  EXPECT_TRUE(unicorn->flashGameCamera->object().activeSelf()) << "the flash starts with the press";
  ASSERT_TRUE(untilPicture());
  EXPECT_FALSE(unicorn->flashGameCamera->object().activeSelf()) << "the flash is over when the photo is taken";

  const Rect area = expectedArea();
  const Texture& photo = *unicorn->screenCap;
  ASSERT_EQ(photo.width(), static_cast<int>(area.w));
  ASSERT_EQ(photo.height(), static_cast<int>(area.h));
  std::vector<std::uint8_t> frame;
  ASSERT_TRUE(
      render->readPixels(static_cast<int>(area.x), static_cast<int>(area.y), photo.width(), photo.height(), frame));
  int differ = 0;
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) {
      const std::uint8_t* f = frame.data() + (static_cast<std::size_t>(y) * photo.width() + x) * 4;
      Rgba p = pixelOf(photo, x, y);
      differ += (p.r != f[0] || p.g != f[1] || p.b != f[2]) ? 1 : 0;
      if (p.a != 255) ADD_FAILURE() << "not opaque at " << x << "," << y;
    }
  EXPECT_EQ(differ, 0) << "the picture is the drawn frame's area, pixel for pixel";
  Rgba bottomLeft = pixelOf(photo, 6, photo.height() - 6), topRight = pixelOf(photo, photo.width() - 6, 6);
  EXPECT_EQ(bottomLeft.r, 255) << "the red square sits at the bottom left of the photo";
  EXPECT_EQ(bottomLeft.g, 0);
  EXPECT_NE(topRight.g, 0) << "and nowhere near its top right";

  EXPECT_TRUE(previewShown());
  EXPECT_TRUE(unicorn->openPreviewButton->activeSelf()) << "a picture exists";
  const auto& shown = unicorn->imagePhotoInstaPreview->sprite;
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->texture, unicorn->screenCap);
  EXPECT_FLOAT_EQ(shown->pixelsPerUnit, 10);
  EXPECT_TRUE(unicorn->imagePhotoInstaPreview->preserveAspect);
  seconds(1.4f);
  EXPECT_TRUE(previewShown());
  seconds(0.2f);
  EXPECT_FALSE(previewShown()) << "closed by itself 1.5 s after the photo";
}

TEST_F(PhotoTest, ASecondPhotoReplacesAndFreesTheFirstButTheFirstCloseStillComes) {
  press("Panel/Camera");
  ASSERT_TRUE(untilPicture());
  std::weak_ptr<Texture> first = unicorn->screenCap;
  seconds(0.5f);
  press("Panel/Camera");
  ASSERT_TRUE(untilPicture());
  EXPECT_TRUE(first.expired()) << "the first photo's texture is freed once replaced";
  EXPECT_EQ(unicorn->imagePhotoInstaPreview->sprite->texture, unicorn->screenCap);
  seconds(0.8f);
  EXPECT_FALSE(previewShown()) << "the close scheduled by the first photo was not cancelled";
}

TEST_F(PhotoTest, AKeptPreviewStaysUntilClosedAndGoesWithExit) {
  shoot();
  ASSERT_TRUE(previewShown());
  press("Panel/PhotoPreview/Photo");  // a tap on the photo keeps it
  seconds(3);
  EXPECT_TRUE(previewShown());
  press("Panel/PhotoPreview/Close");
  EXPECT_FALSE(previewShown());
  press("Panel/OpenPreview");
  EXPECT_TRUE(previewShown()) << "the last photo can be opened again";
  seconds(3);
  EXPECT_TRUE(previewShown()) << "and stays";

  press("Panel/Camera");
  seconds(0.1f);
  leave();
  EXPECT_FALSE(previewShown()) << "leaving closes the preview";
  EXPECT_FALSE(unicorn->flashGameCamera->object().activeSelf()) << "and the flash";
  enter();
  frames(1);
  EXPECT_FALSE(previewShown()) << "nothing of the last visit comes back";
  seconds(2);
  EXPECT_FALSE(previewShown());
}

TEST_F(PhotoTest, AnAnimationPressedRightAfterTheShutterKeepsThePhoto) {
  press("Panel/Camera");
  seconds(0.1f);
  press("Panel/Donut");
  ASSERT_TRUE(untilPicture()) << "the donut did not stop the photo on its way";
  EXPECT_TRUE(previewShown());
  EXPECT_EQ(petState(), "donut");
}

TEST_F(PhotoTest, TheAreaFollowsTheScreenAndIsClippedToIt) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{1280, 720}, Case{640, 360}, Case{2400, 1080}}) {
    render->resize(c.w, c.h);
    frames(1);
    ASSERT_TRUE(unicorn->measurePhotoArea()) << c.w << "x" << c.h;
    Rect area = expectedArea();
    EXPECT_EQ(unicorn->minPointPhotoArea.x, area.x) << c.w << "x" << c.h;
    EXPECT_EQ(unicorn->minPointPhotoArea.y, area.y);
    EXPECT_EQ(unicorn->sizePhotoArea.x, area.w);
    EXPECT_EQ(unicorn->sizePhotoArea.y, area.h);
    shoot();
    ASSERT_TRUE(unicorn->screenCap);
    EXPECT_EQ(unicorn->screenCap->width(), static_cast<int>(area.w)) << c.w << "x" << c.h;
  }
  render->resize(1280, 720);
  frames(1);

  // A frame reaching past the right edge is cut at it; one wholly off the screen takes no picture.
  unicorn->maxTransformPhotoArea->transform().setPosition({40, 3.75f, 0});
  ASSERT_TRUE(unicorn->measurePhotoArea());
  EXPECT_EQ(unicorn->maxPointPhotoArea.x, 1280);
  shoot();
  EXPECT_EQ(unicorn->screenCap->width(), static_cast<int>(1280 - unicorn->minPointPhotoArea.x));

  unicorn->minTransformPhotoArea->transform().setPosition({30, -3, 0});
  EXPECT_FALSE(unicorn->measurePhotoArea());
  std::weak_ptr<Texture> last = unicorn->screenCap;
  shoot();
  EXPECT_EQ(unicorn->screenCap, last.lock()) << "the last picture stays";
  EXPECT_TRUE(log.has("off the screen")) << ::testing::PrintToString(log.lines);
}

}  // namespace
}  // namespace vb::test
