#pragma once
// A world for the touchable, button and carousel tests: input, the UI event and
// canvas systems, tweens, an 800 x 600 screen seen by a camera at 100 pixels a
// world unit (world (0, 0) in the middle), and the shared touch dispatcher.
// Fingers are placed in world units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/input/button_world.h"
#include "game/input/touch_handler_extended.h"
#include "game/input/touch_handler_interface.h"
#include "tests/support/log_capture.h"

namespace vb::test {

using Lines = std::vector<std::string>;

class TouchTest : public ::testing::Test {
 protected:
  static constexpr int kW = 800, kH = 600;
  static constexpr float kFrame = 1 / 60.0f;

  void SetUp() override {
    Screen::set(kW, kH, 1);
    input = world.addSystem<Input>();
    world.addSystem<UIEventSystem>(world);
    world.addSystem<CanvasSystem>();
    world.addSystem<TweenSystem>();
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 3;
    TouchHandlerExtended::Init();
    // Shared by every touchable of the run: start each test with nothing captured.
    TouchHandlerInterface::fingerIds().clear();
    ButtonWorld::corrutineFinished = true;
    frame();
  }

  // The screen pixel of a world point.
  static Vec2 px(Vec2 world) { return {kW / 2 + world.x * 100, kH / 2 + world.y * 100}; }

  // An object at a world point with a box collider of the given size.
  Object* box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, Object* parent = nullptr) {
    Object* o = world.createObject(name, parent);
    o->transform().setPosition({at.x, at.y, 0});
    o->addComponent<BoxCollider2D>()->size = size;
    return o;
  }

  // An overlay canvas with an image covering a world rectangle (centre and size in world units).
  Object* uiPanel(Vec2 centre, Vec2 size) {
    Object* canvasObject = world.createObject("Canvas");
    canvasObject->addComponent<Canvas>()->layout();
    Object* panel = world.createObject("Panel", canvasObject);
    auto* rect = panel->addComponent<RectTransform>();
    rect->sizeDelta = size * 100;
    rect->setAnchoredPosition(centre * 100);
    panel->addComponent<UIImage>();
    return panel;
  }

  void down(int finger, Vec2 at) { input->injectDown(finger, px(at)); }
  void move(int finger, Vec2 at) { input->injectMove(finger, px(at)); }
  void up(int finger, Vec2 at) { input->injectUp(finger, px(at)); }

  void frame(float dt = kFrame) { world.runFrame(dt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  World world;
  Input* input = nullptr;
};

}  // namespace vb::test
