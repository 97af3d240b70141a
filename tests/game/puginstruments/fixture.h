#pragma once
// The pug band in the shared minigame world, shown the way the hub shows a
// minigame. Touches go straight to its dispatcher.
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/input/touch.h"
#include "game/input/touch_handler.h"
#include "game/minigames/puginstruments/game_controller_pug_instrumets.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class PugFixture : public MinigameWorld {
 protected:
  PugFixture() { pug = loadMinigameAs<GameControllerPugInstrumets>("templates/minigames/puginstruments.json"); }

  void frames(float s) { seconds(s); }
  // A touch beginning on an object, through the minigame's own dispatcher.
  void touch(const std::string& path) { pug->touchHandler()->dispatch(0, pointOf(path), TouchPhase::Began); }
  std::string pugAnimation() const { return pug->pug->currentAnimation(0); }

  GameControllerPugInstrumets* pug = nullptr;
};

}  // namespace vb::test
