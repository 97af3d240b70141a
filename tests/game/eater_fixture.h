#pragma once
// A world for the eater-ball tests: the main scene's camera (1280 x 720),
// input, physics, tweens and sound, and the minigame's template loaded from the
// assets and started with Init. Touches go through the platform input, so the
// minigame's own touch dispatcher reports them as it would in the game.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/app/engine_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween_system.h"
#include "game/minigames/eaterball/game_controller_eater_ball.h"
#include "game/register.h"
#include "tests/support/log_capture.h"

namespace vb::test {

class EaterTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.0f;

  EaterTest() {
    registerEngineComponents();
    registerGameComponents();
    Screen::set(1280, 720, 1);
    input = world.addSystem<Input>();
    world.addSystem<PhysicsSystem>();
    world.addSystem<TweenSystem>();
    world.addSystem<AudioSystem>(AudioOutput::Silent);
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(Vec3{0, 0, -10});
    camera = cam->addComponent<Camera>();
    camera->orthographicSize = 6.22f;
    Object* model = TemplateStore::of(world).load("templates/minigames/eaterball.json");
    Object* root = model ? instantiate(*model) : nullptr;
    game = root ? root->getComponent<GameControllerEaterBall>() : nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(game) << "the eater-ball template did not load";
    game->Init();
    seconds(0.3f);  // the first food has popped up
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  Vec2 pixels(Vec2 at) const {
    Vec3 p = camera->worldToScreen(Vec3{at.x, at.y, 0});
    return {p.x, p.y};
  }
  // One finger, one frame per step.
  void down(Vec2 at) {
    input->injectDown(1, pixels(at));
    frames(1);
  }
  void move(Vec2 at) {
    input->injectMove(1, pixels(at));
    frames(1);
  }
  void up(Vec2 at) {
    input->injectUp(1, pixels(at));
    frames(1);
  }
  // Picks up the food on show, carries it to `to` and lets it go there.
  void drag(Vec2 to) {
    Vec2 from = foodPosition();
    down(from);
    move((from + to) * 0.5f);
    move(to);
    up(to);
  }
  void feed() { drag(mouth()); }

  Object& food() const { return *game->foodItems[static_cast<std::size_t>(game->foodIndexActive)]; }
  Vec2 foodPosition() const { return food().transform().position().xy(); }
  Vec2 foodScale() const { return food().transform().localScale().xy(); }
  Vec2 startScale() const { return game->originalScales[static_cast<std::size_t>(game->foodIndexActive)]; }
  Vec2 mouth() const { return game->eaterCollider->transform().position().xy(); }
  float jellyScale() const { return game->eaterBall->transform().localScale().x; }
  std::string jellyAnimation() const { return game->eaterBall->currentAnimation(0); }
  float endposY() const { return game->endpos->transform().position().y; }
  // How many foods are on show.
  int foodsShown() const {
    int n = 0;
    for (const auto& f : game->foodItems) n += f->activeSelf() ? 1 : 0;
    return n;
  }

  LogCapture log;
  World world;
  Input* input = nullptr;
  Camera* camera = nullptr;
  GameControllerEaterBall* game = nullptr;
};

}  // namespace vb::test
