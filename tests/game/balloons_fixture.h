#pragma once
// A world for the balloon tests: the main camera of the main scene (1280 x 720),
// input with the shared touch dispatcher, tweens, and the balloon minigame's
// template loaded from the assets.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/engine_setup.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/vibrator.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween_system.h"
#include "game/input/touch_handler_extended.h"
#include "game/minigames/balloons/balloon.h"
#include "game/minigames/balloons/game_controller_balloons.h"
#include "game/register.h"
#include "tests/support/log_capture.h"

namespace vb::test {

class BalloonsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.0f;

  BalloonsTest() {
    registerEngineComponents();
    registerGameComponents();
    GameControllerBalloons::resetStatics();
    Balloon::quantity = 0;
    Screen::set(1280, 720, 1);
    Vibrator::global().setUseDevice(false);
    input = world.addSystem<Input>();
    world.addSystem<TweenSystem>();
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(Vec3{0, 0, -10});
    camera = cam->addComponent<Camera>();
    camera->orthographicSize = 6.22f;
    TouchHandlerExtended::Init();
  }
  ~BalloonsTest() override { GameControllerBalloons::resetStatics(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  // A copy of a template file, at the scene root.
  Object* spawn(const std::string& path) {
    Object* model = TemplateStore::of(world).load(path);
    return model ? instantiate(*model) : nullptr;
  }
  // The minigame's object tree as the main scene holds it, hidden until Init.
  GameControllerBalloons* loadMinigame() {
    Object* root = spawn("templates/minigames/balloons.json");
    return root ? root->getComponent<GameControllerBalloons>() : nullptr;
  }
  // A finger touching a world point.
  void tap(Vec2 at, long long finger = 1) {
    Vec3 px = camera->worldToScreen(Vec3{at.x, at.y, 0});
    input->injectDown(finger, Vec2{px.x, px.y});
    frames(1);
    input->injectUp(finger, Vec2{px.x, px.y});
    frames(1);
  }

  LogCapture log;
  World world;
  Input* input = nullptr;
  Camera* camera = nullptr;
};

}  // namespace vb::test
