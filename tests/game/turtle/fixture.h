#pragma once
// The turtle in the shared minigame world, entered the way the hub enters it.
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "game/minigames/turtle/game_controller_turtle_touch.h"
#include "game/minigames/turtle/turtle.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class TurtleTest : public MinigameWorld {
 protected:
  TurtleTest() { game = loadMinigameAs<GameControllerTurtleTouch>("templates/minigames/turtle.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the turtle template did not load";
    enter();
    turtle = game->turtle.get();
    ASSERT_TRUE(turtle);
  }

  Vec2 position() const { return turtle->transform().position().xy(); }
  Vec2 velocity() const { return turtle->object().getComponent<Body2D>()->velocity(); }
  std::string animation() const { return turtle->TurtleAnimation->currentAnimation(0); }
  // A world point on the shell, away from the paws.
  Vec2 shell() const { return position() + Vec2{0, -0.15f}; }
  // Picks the turtle up and carries it through `points`, one frame each.
  void carry(std::initializer_list<Vec2> points) {
    down(shell());
    for (Vec2 p : points) move(p);
  }
  // Runs frames until the turtle's slide has ended and it is dizzy; false after `limit` seconds.
  bool untilDizzy(float limit) {
    for (float t = 0; t < limit; t += kFrame) {
      if (turtle->isRoutineRunning("dizzyTurtle")) return true;
      frames(1);
    }
    return false;
  }

  // Walking, or about to choose a heading.
  bool wandering() const { return turtle->move || turtle->isRoutineRunning("walkingTurtle"); }

  GameControllerTurtleTouch* game = nullptr;
  Turtle* turtle = nullptr;
};

}  // namespace vb::test
