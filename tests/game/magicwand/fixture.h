#pragma once
// The magic wand in the shared minigame world, entered the way the hub enters
// it, with the device lying flat.
#include "engine/anim/skeleton_animation.h"
#include "engine/render/particle_system.h"
#include "game/minigames/magicwand/game_controller_magic_wand.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class WandTest : public MinigameWorld {
 protected:
  WandTest() { game = loadMinigameAs<GameControllerMagicWand>("templates/minigames/magicwand.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the magic-wand template did not load";
    tilt({0, 0, -1});
    enter();
    frames(1);
  }

  Transform& wand() const { return game->wand->transform(); }
  float angle() const { return wand().rotationZ(); }
  // The lean as a signed angle: positive to the left.
  float lean() const { return angle() > 180 ? angle() - 360 : angle(); }
  float height() const { return wand().position().y; }
  std::string animation() const { return game->wand->currentAnimation(0); }
  float hintScale() const { return game->handShake->transform().localScale().x; }
  AudioSource& voice() const { return *game->object().getComponent<AudioSource>(); }

  GameControllerMagicWand* game = nullptr;
};

}  // namespace vb::test
