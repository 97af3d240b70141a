#pragma once
// The pinball in the shared minigame world, entered the way the hub enters it,
// at the camera size the hub gives slot 33.
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/physics/hinge_joint.h"
#include "engine/render/text_renderer.h"
#include "game/minigames/pinball/ball_change_scale.h"
#include "game/minigames/pinball/ball_generator.h"
#include "game/minigames/pinball/ball_pin_ball_controll.h"
#include "game/minigames/pinball/game_controller_pinball.h"
#include "game/minigames/pinball/monster_anim_controller.h"
#include "game/minigames/pinball/touch_controller_pinball.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class PinballTest : public MinigameWorld {
 protected:
  static constexpr float kCameraSize = 9.2f;  // the catalogue row's size for this slot

  PinballTest() {
    game = loadMinigameAs<GameControllerPinball>("templates/minigames/pinball.json");
    camera->orthographicSize = kCameraSize;
  }

  void SetUp() override {
    ASSERT_TRUE(game) << "the pinball template did not load";
    enter();
    frames(1);
    generator = at("BallGenerator").getComponent<BallGenerator>();
    monster = at("Monster").getComponent<MonsterAnimController>();
    touches = game->object().getComponent<TouchControllerPinball>();
    ASSERT_TRUE(generator && monster && touches);
  }

  Object& ball() const { return at("Ball"); }
  Body2D& ballBody() const { return *ball().getComponent<Body2D>(); }
  std::string monsterAnimation() const { return monster->spineMonster->currentAnimation(0); }
  // A screen point in pixels (origin bottom-left) as a world point, for touches by side.
  Vec2 worldAtPixels(float x, float y) const { return camera->screenToWorld(Vec2{x, y}).xy(); }

  GameControllerPinball* game = nullptr;
  BallGenerator* generator = nullptr;
  MonsterAnimController* monster = nullptr;
  TouchControllerPinball* touches = nullptr;
};

}  // namespace vb::test
