// Camera fitters: the sizes and viewports they give for screen shapes, when
// they recompute, and the background camera of the aspect keeper.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/tween_system.h"
#include "game/shell/cameras/adaptative_camera_landscape.h"
#include "game/shell/cameras/adaptative_camera_portrait.h"
#include "game/shell/cameras/background_cam.h"
#include "game/shell/cameras/camera_controller.h"
#include "game/shell/cameras/camera_fit.h"
#include "game/shell/cameras/camera_ratio.h"
#include "game/shell/cameras/fixed_camera_ratio.h"
#include "game/shell/cameras/pixel_density_camera.h"
#include "game/shell/cameras/scale_width_camera.h"

namespace vb {
namespace {

// Checks camera fitting at two levels. The first tests call the fitting functions directly with a
// table of screen sizes; the others attach the fitter components to a camera in a small world,
// change the screen, run frames and read the camera's size and viewport. Screen and CameraRatio
// keep static state, so the fixture resets both before and after each test. The size fitters, the
// tweened fitters, the aspect keeper and the follow camera differ in when they act, so the number
// of frames run before each check matters.
constexpr float kEps = 1e-3f;
const Rect kFull{0, 0, 1, 1};

struct FitCase {
  // Picks the function in fitBy(); a name that it does not know ends up in the pixel density
  // fitter.
  const char* fitter;
  int w, h, targetWidth;
  int height;  // -1: not checked
  // Half the visible height in world units. For "scale" at 1280x720 and width 640, the height is
  // 640 * 720 / 1280 = 360 pixels, and 360 / 100 / 2 = 1.8.
  float size;
  // Fractions of the screen as x, y, width and height; bars are what lies outside it.
  Rect viewport;
};

// The last argument is 100 pixels per unit in every call. The density fitter takes no design
// width, so its rows carry 0 there.
CameraFit fitBy(const std::string& fitter, int w, int h, int targetWidth) {
  if (fitter == "scale") return fitScaleWidth(w, h, targetWidth, 100);
  if (fitter == "landscape") return fitLandscape(w, h, targetWidth, 100);
  if (fitter == "portrait") return fitPortrait(w, h, targetWidth, 100);
  if (fitter == "fixed") return fitFixedRatio(w, h, targetWidth, 100);
  return fitPixelDensity(w, h, 100);
}

TEST(StartCameraFit, ScreenSizesGiveSizeAndViewport) {
  // Bars appear only past a limit and trim the picture to that limit. Landscape 2400x1080 has
  // ratio 2.222 and is cut to 16/9 * 1.125 = 2, so the width is 2 / 2.222 = 0.9. Landscape
  // 1080x2340 is cut to 4:3, which is 810 of 2340 pixels high, or 0.346154; its size of 7.2 then
  // shows 14.4 * 4 / 3 = 19.2 units, the whole design width of 1920 pixels.
  const FitCase cases[] = {
      // fixed world width
      {"scale", 1080, 2340, 640, 1387, 6.935f, kFull},
      {"scale", 1280, 720, 640, 360, 1.8f, kFull},
      // one unit = 100 pixels
      {"density", 1280, 720, 0, -1, 3.6f, kFull},
      {"density", 1080, 2340, 0, -1, 11.7f, kFull},
      // landscape design: 16:9 exact, pillarbox when wide, letterbox when square or tall
      {"landscape", 1280, 720, 1920, 1080, 5.4f, kFull},
      {"landscape", 2400, 1080, 1920, 1080, 5.4f, {0.05f, 0, 0.9f, 1}},
      {"landscape", 1024, 1024, 1920, 1920, 7.2f, {0, 0.125f, 1, 0.75f}},
      {"landscape", 1080, 2340, 1920, 4160, 7.2f, {0, 0.326923f, 1, 0.346154f}},
      // wider than 16:9 but under the 1.125 limit: no bars
      {"landscape", 2000, 1000, 1920, 1080, 5.4f, kFull},
      // portrait design
      {"portrait", 1536, 2048, 1080, -1, 9.6f, kFull},
      {"portrait", 1080, 1920, 1080, -1, 9.6f, kFull},
      {"portrait", 1080, 2400, 1080, 2400, 10.8f, {0, 0.05f, 1, 0.9f}},
      {"portrait", 2400, 1080, 1080, -1, 9.6f, {0.33125f, 0, 0.3375f, 1}},
      // the fixed-ratio fitter's wider limit and shrinking letterbox
      {"fixed", 2400, 1080, 1770, 990, 4.95f, {0.02f, 0, 0.96f, 1}},
      {"fixed", 1280, 720, 1770, 996, 4.98f, kFull},
      {"fixed", 1024, 1024, 1770, 1328, 6.64f, {0, 0.09375f, 1, 0.8125f}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::string(c.fitter) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    CameraFit fit = fitBy(c.fitter, c.w, c.h, c.targetWidth);
    if (c.height >= 0) {
      EXPECT_EQ(fit.height, c.height);
    }
    EXPECT_NEAR(fit.size, c.size, kEps);
    EXPECT_NEAR(fit.viewport.x, c.viewport.x, kEps);
    EXPECT_NEAR(fit.viewport.y, c.viewport.y, kEps);
    EXPECT_NEAR(fit.viewport.w, c.viewport.w, kEps);
    EXPECT_NEAR(fit.viewport.h, c.viewport.h, kEps);
  }
}

TEST(StartCameraFit, AspectKeeperViewports) {
  struct Case {
    int w, h;
    Rect viewport;
  } cases[] = {
      {1280, 720, kFull},
      {1920, 1080, kFull},
      {2340, 1080, {0.089744f, 0, 0.820513f, 1}},
      {1080, 2340, {0, 0.370192f, 1, 0.259615f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // Here the picture is brought to 16:9 itself. 2340x1080 keeps 1920 columns, so w = 1920 / 2340
    // = 0.820513 and x = 210 / 2340 = 0.089744; 1080x2340 keeps 607.5 rows, so h = 0.259615.
    Rect v = aspectViewport(c.w, c.h, 1.7777778f);
    EXPECT_NEAR(v.x, c.viewport.x, kEps);
    EXPECT_NEAR(v.y, c.viewport.y, kEps);
    EXPECT_NEAR(v.w, c.viewport.w, kEps);
    EXPECT_NEAR(v.h, c.viewport.h, kEps);
  }
}

// Gives each test a world with one main camera on a 1280x720 screen. Tests that need another shape
// call Screen::set() themselves, and TearDown puts the shared values back for whatever runs next.
class StartCameras : public ::testing::Test {
 protected:
  void SetUp() override {
    CameraRatio::resetStatics();
    TweenSystem::of(world);
    Screen::set(1280, 720, 1);
    Object* o = world.createObject("Main Camera");
    o->setTag("MainCamera");
    camera = o->addComponent<Camera>();
  }
  void TearDown() override {
    CameraRatio::resetStatics();
    Screen::set(1280, 720, 1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(1 / 60.0f);
  }
  // Counts by name among the root objects and skips those already marked for destruction, which
  // may still be in the list until the world removes them.
  int backgroundCameras() const {
    int n = 0;
    for (Object* r : world.roots())
      if (r->name() == "BackgroundCam" && !r->destroyRequested()) ++n;
    return n;
  }
  World world;
  Camera* camera = nullptr;
};

TEST_F(StartCameras, SizeFittersFollowScreenChangesOnly) {
  auto* fitter = camera->object().addComponent<AdaptativeCameraLandscape>();
  frames(1);
  EXPECT_NEAR(camera->orthographicSize, 5.4f, kEps);
  EXPECT_EQ(fitter->ScreenSizeX, 1280);
  EXPECT_EQ(fitter->ScreenSizeY, 720);

  // A new design width waits for the next change of screen size.
  fitter->setTargetWidth(1280, 0.5f);
  // The tween lasts 0.5 s, or 30 frames, so after 40 the width has arrived while the camera size
  // has not moved.
  frames(40);
  EXPECT_EQ(fitter->targetWidth, 1280);
  EXPECT_NEAR(camera->orthographicSize, 5.4f, kEps);

  Screen::set(2400, 1080, 1);
  frames(1);
  EXPECT_NEAR(camera->orthographicSize, 3.6f, kEps);  // 1280 / 16 * 9 = 720 pixels high
  EXPECT_NEAR(camera->viewport.w, 0.9f, kEps);

  // Minimised: nothing is computed and the last fit stays.
  Screen::set(0, 0, 1);
  frames(2);
  EXPECT_NEAR(camera->orthographicSize, 3.6f, kEps);
  // The stored size is still the last real one, so a zero-sized screen is never taken as a size to
  // fit.
  EXPECT_EQ(fitter->ScreenSizeX, 2400);
}

TEST_F(StartCameras, EveryFrameFittersFollowTheirWidthTween) {
  auto* fitter = camera->object().addComponent<ScaleWidthCamera>();
  frames(1);
  EXPECT_NEAR(camera->orthographicSize, 1.8f, kEps);
  // No change of screen is needed here. The tween takes 15 frames: after 5 the width is between
  // its ends, after 25 it is 1280, and the height of 720 pixels gives 3.6.
  fitter->setTargetWidth(1280, 0.25f);
  frames(5);
  EXPECT_GT(fitter->targetWidth, 640);
  EXPECT_LT(fitter->targetWidth, 1280);
  frames(20);
  EXPECT_EQ(fitter->targetWidth, 1280);
  EXPECT_NEAR(camera->orthographicSize, 3.6f, kEps);
}

TEST_F(StartCameras, PixelDensityKeepsPixelsPerUnit) {
  camera->object().addComponent<PixelDensityCamera>();
  Screen::set(2048, 1536, 1);
  frames(1);
  // Only the screen height counts: 1536 / 100 / 2 = 7.68.
  EXPECT_NEAR(camera->orthographicSize, 7.68f, kEps);
}

TEST_F(StartCameras, AspectKeeperAddsOneBackgroundCameraAndRemovesIt) {
  Screen::set(2340, 1080, 1);
  camera->object().addComponent<CameraRatio>();
  // No frame has run yet, so adding the component is enough to set the viewport and create the bar
  // camera.
  EXPECT_NEAR(camera->viewport.w, 0.820513f, kEps);
  ASSERT_EQ(backgroundCameras(), 1);
  Camera* bg = CameraRatio::backgroundCam.get();
  ASSERT_NE(bg, nullptr);
  // The lowest possible depth, an empty culling mask and a solid black clear: this camera draws no
  // objects and only fills the bars.
  EXPECT_EQ(bg->depth, INT_MIN);
  EXPECT_EQ(bg->cullingMask, 0u);
  EXPECT_EQ(bg->clearFlags, CameraClear::SolidColor);
  EXPECT_EQ(bg->backgroundColor, (Color{0, 0, 0, 1}));

  CameraRatio::SetCamera();  // bars again: never a second camera
  EXPECT_EQ(backgroundCameras(), 1);
  EXPECT_EQ(CameraRatio::xOffset(), 210);            // (2340 - 1920) / 2
  EXPECT_NEAR(CameraRatio::screenWidth(), 1920, 1);  // truncated

  Screen::set(1280, 720, 1);
  frames(1);  // follows the window
  // 1280x720 is 16:9 already, so the full viewport returns and the bar camera is dropped.
  EXPECT_EQ(camera->viewport, kFull);
  EXPECT_FALSE(CameraRatio::backgroundCam);
  frames(1);
  EXPECT_EQ(backgroundCameras(), 0);
}

TEST_F(StartCameras, AspectKeeperWithoutCameraLogs) {
  std::vector<std::string> lines;
  auto old = Log::setSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
  // The only camera has to be gone before the aspect keeper looks for one, hence the frame between
  // the destroy and the new component.
  camera->object().destroy();
  frames(1);
  world.createObject("Ratio")->addComponent<CameraRatio>();
  // Put back before the assertions: an ASSERT that fails returns at once and would leave a sink
  // that refers to the dead local vector.
  Log::setSink(old);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("No camera available"), std::string::npos);
  EXPECT_FALSE(CameraRatio::cam);
}

TEST_F(StartCameras, FirstBackgroundCamServesTheRun) {
  Object* first = world.createObject("Bars");
  first->addComponent<BackgroundCam>();
  EXPECT_EQ(first->name(), "[BackgroundCamera]");
  Object* second = world.createObject("Bars");
  second->addComponent<BackgroundCam>();
  // The second copy gives way and the first stays, so there is one bar camera however many objects
  // ask for it.
  EXPECT_TRUE(second->destroyRequested());
  EXPECT_FALSE(first->destroyRequested());
}

TEST_F(StartCameras, FollowCameraLeadsOnXAndKeepsToTheGroundLine) {
  camera->transform().setPosition({0, 0, -10});
  auto* follow = camera->object().addComponent<CameraController>();
  Object* target = world.createObject("Fairy");
  target->transform().setPosition({1, 3, 0});
  world.runFrame(0.02f);  // no target yet: stays
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));

  follow->setTarget(target);
  world.runFrame(0.02f);
  // 50 units/s per unit of distance: one 0.02 s step covers the whole (1, 3) gap;
  // then 0.75 ahead on x, y back to 0, and three quarters of the way there.
  EXPECT_NEAR(follow->interpVelocity, 50 * std::sqrt(10.0f), 1e-3f);
  EXPECT_NEAR(camera->transform().position().x, 1.75f * 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->transform().position().y, 0) << "below 4 units the camera stays on the ground";

  // A target at height 12 lifts the camera off the ground line; the check asks only that it passes
  // 4, not for an exact height.
  target->transform().setPosition({1, 12, 0});
  world.runFrame(0.02f);
  EXPECT_GT(camera->transform().position().y, 4);
}

}  // namespace
}  // namespace vb
