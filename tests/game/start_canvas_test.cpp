// The minigame canvas set-up: the home button's corner and the camera fitter
// chosen by the scene's shape.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/cameras/adaptative_camera_landscape.h"
#include "game/shell/cameras/adaptative_camera_portrait.h"
#include "game/shell/cameras/canvas_base_minigames.h"
#include "tests/game/start_fixture.h"

namespace vb::test {
namespace {

// Checks how the canvas component sets itself up from the name of the active scene. Each test
// writes an almost empty scene file, loads it, adds a camera and then builds the canvas while its
// object is inactive. Activating the object comes last, so the component finds its canvas, button
// and corner already in place. The button is checked straight after that, the camera fitter after
// one more frame.
class StartCanvas : public StartFixture {
 protected:
  // Loads an empty scene of that name with a main camera carrying `fitter`.
  Object* enter(const std::string& name) {
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // next line loads it. The name goes into the JSON as it is, so it must not hold quotes or
    // backslashes.
    std::ofstream(root / "scenes" / (name + ".json")) << "{\"name\": \"" << name << "\", \"objects\": []}";
    EXPECT_TRUE(scenes->loadNow("scenes/" + name + ".json"));
    Object* cam = world.createObject("Main Camera");
    cam->addComponent<Camera>();
    return cam;
  }
  CanvasBaseMinigames* makeCanvas(Orientation corner) {
    Object* o = world.createObject("Canvas");
    o->setActive(false);
    o->addComponent<Canvas>();
    button = world.createObject("Home", o)->addComponent<RectTransform>();
    // A recognisable start value: the Custom case expects (5, 5) to survive, which shows that the
    // button was left alone.
    button->setAnchoredPosition({5, 5});
    auto* c = o->addComponent<CanvasBaseMinigames>();
    c->position = corner;
    o->setActive(true);
    return c;
  }
  RectTransform* button = nullptr;
};

TEST_F(StartCanvas, HomeButtonCornerByShape) {
  struct Case {
    const char* scene;
    Orientation corner;
    Vec2 anchor;
    float scale;
    Vec2 position;
  } cases[] = {
      {"PaintPortrait", Orientation::Left, {0, 1}, 1.3671f, {134, -340}},
      {"PaintPortrait", Orientation::Right, {1, 1}, 1.3671f, {-138, -340}},
      {"PugLandscape", Orientation::Left, {0, 1}, 2.4f, {277, -531}},
      {"PugLandscape", Orientation::Right, {1, 1}, 2.4f, {-277, -531}},
      {"PugLandscape", Orientation::Custom, {0.5f, 0.5f}, 1, {5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(static_cast<int>(c.corner)));
    enter(c.scene);
    CanvasBaseMinigames* canvas = makeCanvas(c.corner);
    EXPECT_EQ(canvas->sceneName, c.scene);
    ASSERT_TRUE(canvas->homeButton);
    EXPECT_EQ(button->anchorMin, c.anchor);
    // Equal minimum and maximum anchors pin the button to one point, so it keeps its size when the
    // canvas stretches.
    EXPECT_EQ(button->anchorMax, c.anchor);
    EXPECT_NEAR(button->transform().localScale().x, c.scale, 1e-5f);
    EXPECT_NEAR(button->anchoredPosition().x, c.position.x, 1e-3f);
    EXPECT_NEAR(button->anchoredPosition().y, c.position.y, 1e-3f);
    Canvas* ui = canvas->myCanvas.get();
    EXPECT_EQ(ui->renderMode, CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_EQ(ui->sortingOrder, 999);
    EXPECT_EQ(ui->sortingLayer, "FrontUI");
  }
}

TEST_F(StartCanvas, SceneShapePicksTheFitter) {
  Object* cam = enter("PaintPortrait");
  // Starts with the wrong fitter for a portrait scene, so the test covers its removal as well as
  // the adding of the right one. The second half starts with none.
  cam->addComponent<AdaptativeCameraLandscape>();
  makeCanvas(Orientation::Left);
  frames(1);
  EXPECT_TRUE(cam->getComponent<AdaptativeCameraPortrait>());
  EXPECT_FALSE(cam->getComponent<AdaptativeCameraLandscape>());

  cam = enter("PugLandscape");
  makeCanvas(Orientation::Left);
  frames(1);
  EXPECT_TRUE(cam->getComponent<AdaptativeCameraLandscape>());
  EXPECT_FALSE(cam->getComponent<AdaptativeCameraPortrait>());
}

TEST_F(StartCanvas, WithoutCanvasItSaysSo) {
  enter("PugLandscape");
  // The object has no Canvas beside the component, so set-up can only report the problem.
  world.createObject("Plain")->addComponent<CanvasBaseMinigames>();
  EXPECT_TRUE(logged("Debe tener el componente"));
}

}  // namespace
}  // namespace vb::test
