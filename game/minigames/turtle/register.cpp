/*
 * Registers the turtle's two components and how their static state is reset.
 */
#include "game/minigames/registration.h"
#include "game/minigames/turtle/game_controller_turtle_touch.h"
#include "game/minigames/turtle/turtle.h"

namespace vb {

void registerMinigame_turtle(MinigameRegistration& r) {
  r.component<GameControllerTurtleTouch>();
  r.component<Turtle>();
  // movementSpeed is shared by the class and outlives any one turtle.
  r.resetStatics([] { Turtle::movementSpeed = 0.5f; });
}

}  // namespace vb
