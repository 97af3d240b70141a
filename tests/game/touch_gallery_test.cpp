// The gallery scene as shipped: it loads without a problem and its pieces are
// wired together (the switch hears the gallery's dispatcher, the pads drive the
// flippers, the carousel snaps).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/engine_setup.h"
#include "engine/core/files.h"
#include "engine/input/input.h"
#include "engine/physics/hinge_joint.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/input/button_world.h"
#include "game/input/touch_handler_interface.h"
#include "game/register.h"
#include "tests/support/log_capture.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// Loads the real gallery scene from the repository's assets and drives it with injected fingers,
// so a broken reference between scene objects shows up here. SetUp registers the components, adds
// the systems and loads the scene. Each test then finds objects by name, injects touches in screen
// pixels, runs frames and reads the resulting state.
class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot = assetRoot();
    // Three parents up from tests/game/touch_gallery_test.cpp is the project root. The asset root
    // is global, so TearDown must put the saved one back for later tests.
    setAssetRoot((fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets").string());
    registerEngineComponents();
    registerGameComponents();
    TouchHandlerInterface::fingerIds().clear();
    ButtonWorld::corrutineFinished = true;
    Screen::set(1280, 720, 1);
    input = world.addSystem<Input>();
    world.addSystem<UIEventSystem>(world);
    world.addSystem<CanvasSystem>();
    world.addSystem<TweenSystem>();
    // A failed load stops here and the test body is skipped, so the bodies may use find() results
    // without checking them.
    ASSERT_TRUE(SceneManager::of(world).loadNow("scenes/gallery.json"));
    frames(0.1f);
  }
  void TearDown() override { setAssetRoot(savedRoot); }
  // The gallery's camera shows 10 world units over 720 pixels, centred on (0, 0).
  static Vec2 px(Vec3 world) { return {640 + world.x * 72, 360 + world.y * 72}; }
  Vec3 at(const std::string& name) { return world.find(name)->transform().position(); }
  void frames(float seconds) {
    // The added half rounds to the nearest frame: 0.1 s gives 6 and 1/60 s gives 1, even if the
    // product lands just below.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.runFrame(1 / 60.0f);
  }

  // Declared before the world, so it is already there during SetUp's load and outlives the world.
  LogCapture log;
  std::string savedRoot;
  World world;
  Input* input = nullptr;
};

// The message is evaluated only on failure, so front() is not called on an empty list.
TEST_F(GalleryTest, LoadsWithoutProblems) { EXPECT_TRUE(log.lines.empty()) << log.lines.front(); }

TEST_F(GalleryTest, HoldingThePadDrivesTheFlipperAndTheLampLightsWhileHeld) {
  auto* hinge = world.find("LeftFlipper")->getComponent<HingeJoint2D>();
  Object* lampOn = world.find("Lamp")->child(1);
  input->injectDown(1, px(at("LeftPad")));  // the first finger: the pad's press
  input->injectDown(2, px(at("Lamp")));
  frames(0.3f);
  EXPECT_TRUE(hinge->useMotor);
  EXPECT_GT(hinge->jointAngle(), 20);
  EXPECT_TRUE(lampOn->activeSelf());
  input->injectUp(1, px(at("LeftPad")));
  input->injectUp(2, px(at("Lamp")));
  frames(0.5f);
  EXPECT_FALSE(hinge->useMotor);
  EXPECT_FALSE(lampOn->activeSelf());
}

TEST_F(GalleryTest, DraggedCarouselSnapsACardToTheMiddle) {
  Object* carousel = world.find("Carousel");
  Vec3 middle = RectTransform::on(*carousel)->worldCenter();
  Vec2 from = {640, 100};
  input->injectDown(1, from);
  // Each frame delivers the previous report before the next move is injected: the first one
  // handles the press, and the frame after the loop handles the sixth move, 138 pixels left of the
  // start.
  for (int i = 1; i <= 6; ++i) {
    frames(1 / 60.0f);
    input->injectMove(1, from + Vec2{-23.0f * i, 0});
  }
  frames(1 / 60.0f);
  input->injectUp(1, from + Vec2{-138, 0});
  frames(0.5f);
  // Starts huge so that a list without cards fails. Whichever card is nearest counts, not a
  // particular one.
  float nearest = 1e9f;
  for (const auto& card : world.find("Cards")->children())
    nearest = std::min(nearest, std::abs(card->transform().position().x - middle.x));
  EXPECT_LT(nearest, 0.5f);
}

}  // namespace
}  // namespace vb::test
