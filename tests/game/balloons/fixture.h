#pragma once
// The balloons in the shared minigame world: the minigame's tree as the hub
// builds it, and copies of its pieces' templates.
#include <string>

#include "engine/scene/instantiate.h"
#include "engine/scene/templates.h"
#include "game/minigames/balloons/balloon.h"
#include "game/minigames/balloons/game_controller_balloons.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class BalloonsTest : public MinigameWorld {
 protected:
  // A copy of a template file, at the scene root.
  Object* spawn(const std::string& path) {
    Object* model = TemplateStore::of(world).load(path);
    return model ? instantiate(*model) : nullptr;
  }
  // The minigame's object tree as the main scene holds it, hidden until Init.
  GameControllerBalloons* loadMinigame() {
    return loadMinigameAs<GameControllerBalloons>("templates/minigames/balloons.json");
  }
};

}  // namespace vb::test
