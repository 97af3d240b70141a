#pragma once
// The drone in the shared minigame world, entered the way the hub enters it,
// with the tweens of bodies reaching physics as in the game (the drone leans by
// one). The arrows are held and let go as a finger would, through their switches.
#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/app/engine_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "game/helpers/follow_camera.h"
#include "game/helpers/respawn_in_start_position.h"
#include "game/input/on_off_button.h"
#include "game/minigames/drone/dron.h"
#include "game/minigames/drone/game_controller_dron.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class DroneTest : public MinigameWorld {
 protected:
  DroneTest() {
    connectBodyTweens();
    drone = loadMinigameAs<GameControllerDron>("templates/minigames/drone.json");
  }

  void SetUp() override {
    ASSERT_TRUE(drone) << "the drone template did not load";
    enter();
    frames(2);
  }

  static void hold(const Handle<OnOffButton>& button) {
    if (!button->isIn) button->tap();
  }
  static void letGo(const Handle<OnOffButton>& button) {
    if (button->isIn) button->tap();
  }
  void letGoAll() {
    for (auto* b : {&drone->upButton, &drone->downButton, &drone->leftButton, &drone->rightButton}) letGo(*b);
  }

  Vec3 dronePosition() const { return drone->dron->transform().position(); }
  float droneAngle() const { return drone->dron->rotation(); }
  float targetX() const { return drone->cameraTarget->transform().position().x; }
  FollowCamera* follower() const { return drone->camera.get(); }

  GameControllerDron* drone = nullptr;
};

}  // namespace vb::test
