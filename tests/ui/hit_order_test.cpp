#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_raycast.h"
#include "tests/ui/ui_fixture.h"

namespace vb::test {
namespace {

std::vector<std::string> namesAt(const World& world, Vec2 pixels) {
  std::vector<std::string> out;
  for (const UIRaycastHit& h : raycastUI(world, pixels)) out.push_back(h.graphic->object().name());
  return out;
}

// Two overlay canvases (the later-made one under the other by its sort order) over a
// camera canvas; siblings, children, a mask, a rotated element and elements that must
// not be hit. Coordinates are from the screen's centre.
class HitOrderTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 3;  // 100 pixels a world unit

    Canvas* top = makeCanvas("Top", 5);
    element(top, "Popup", {0, 100}, {50, 50});

    Canvas* a = makeCanvas("A", 0);
    Object* back = element(a, "Back", {0, 0}, {400, 400});
    element(back, "Child", {100, 0}, {100, 100});
    element(a, "Front", {150, 0}, {100, 100});
    element(a, "Ghost", {-150, 0}, {100, 100})->getComponent<UIImage>()->raycastTarget = false;
    element(a, "Hidden", {-150, 100}, {100, 100})->setActive(false);
    element(a, "Disabled", {-150, -100}, {100, 100})->getComponent<UIImage>()->setEnabled(false);
    Object* window = element(a, "Window", {0, -150}, {100, 50}, false);
    window->addComponent<UIRectMask>();
    element(window, "Long", {0, 0}, {300, 30});
    element(a, "Diamond", {-300, 200}, {100, 100})->transform().setLocalEulerAngles({0, 0, 45});

    Canvas* behind = makeCanvas("WorldUI", 999);
    behind->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    element(behind, "Banner", {0, 0}, {800, 40});
    frame();
  }
};

TEST_F(HitOrderTest, HitsComeTopmostFirst) {
  struct Case {
    Vec2 at;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{0, 100}, {"Popup", "Back"}},                     // the higher canvas order is on top
      {{125, 0}, {"Front", "Child", "Back", "Banner"}},  // later sibling over a child of an earlier one
      {{75, 0}, {"Child", "Back", "Banner"}},            // a child over its parent; overlays over the camera canvas
      {{-150, 0}, {"Back", "Banner"}},                   // not a raycast target
      {{-150, 100}, {"Back"}},                           // hidden object
      {{-150, -100}, {"Back"}},                          // disabled graphic
      {{0, -150}, {"Long", "Back"}},                     // inside the mask
      {{120, -150}, {"Back"}},                           // the same child, outside the mask
      {{300, 0}, {"Banner"}},
      {{300, 250}, {}},
      {{-240, 200}, {"Diamond"}},  // inside the rotated square, outside its unrotated box
      {{-260, 240}, {}},           // inside the unrotated box, outside the rotated square
  };
  for (const Case& c : cases) EXPECT_EQ(namesAt(world, px(c.at)), c.expected) << c.at.x << ", " << c.at.y;
}

TEST_F(HitOrderTest, SortOrderChangesAreSeenAtOnce) {
  world.find("Top")->getComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(namesAt(world, px({0, 100})), (std::vector<std::string>{"Back", "Popup"}));
  // A later sorting layer wins over any order.
  SortingLayers::set({"Default", "UI"});
  world.find("Top")->getComponent<Canvas>()->sortingLayer = "UI";
  world.find("Top")->getComponent<Canvas>()->sortingOrder = -100;
  EXPECT_EQ(namesAt(world, px({0, 100})), (std::vector<std::string>{"Popup", "Back"}));
  SortingLayers::set({"Default"});
  world.find("Top")->getComponent<Canvas>()->sortingLayer = "Default";
  world.find("A")->getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(namesAt(world, px({0, 100})), (std::vector<std::string>{"Popup"}));
}

TEST_F(HitOrderTest, PointerOverUiFollowsThePrimaryPointer) {
  input->injectMouseMove(px({300, 250}));
  frame();
  EXPECT_FALSE(isPointerOverUI(world));
  EXPECT_FALSE(events->isPointerOverUI());
  input->injectMouseMove(px({125, 0}));
  frame();
  EXPECT_TRUE(isPointerOverUI(world));
  // A finger down takes over the primary pointer from the mouse.
  input->injectDown(1, px({300, 250}));
  frame();
  EXPECT_FALSE(isPointerOverUI(world));
  EXPECT_EQ(topGraphicAt(world, px({125, 0}))->object().name(), "Front");
}

TEST_F(HitOrderTest, CameraCanvasFollowsItsCamera) {
  // The camera looks elsewhere and shows half as much: the canvas still covers its view.
  Camera* cam = world.find("Main Camera")->getComponent<Camera>();
  cam->transform().setPosition({50, -20, -10});
  cam->orthographicSize = 6;
  world.find("A")->setActive(false);
  world.find("Top")->setActive(false);
  frame();
  EXPECT_EQ(namesAt(world, px({0, 0})), (std::vector<std::string>{"Banner"}));
  EXPECT_EQ(namesAt(world, px({0, 30})), (std::vector<std::string>{}));
  Vec3 centre = world.find("Banner")->getComponent<RectTransform>()->worldCenter();
  EXPECT_NEAR(centre.x, 50, 1e-3);
  EXPECT_NEAR(centre.y, -20, 1e-3);
}

}  // namespace
}  // namespace vb::test
