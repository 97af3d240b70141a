/*
 * Shows and hides the turtle's pen, and hands each start of the game to Turtle::resetTurtle.
 */
#include "game/minigames/turtle/game_controller_turtle_touch.h"

#include "engine/scene/reflect_impl.h"
#include "game/minigames/turtle/turtle.h"

namespace vb {

VB_REFLECT(GameControllerTurtleTouch) { r.field("turtle", &GameControllerTurtleTouch::turtle); }

void GameControllerTurtleTouch::onCreate() { require(turtle, "turtle"); }

// Restart comes here too, so a replay and a first visit take the same path.
void GameControllerTurtleTouch::Init() {
  showMinigame();
  if (Turtle* t = turtle.get()) t->resetTurtle();
}

void GameControllerTurtleTouch::Exit() { hideMinigame(); }

}  // namespace vb
