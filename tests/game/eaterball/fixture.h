#pragma once
// The eater ball in the shared minigame world, entered the way the hub enters
// it, with the first food popped up.
#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider.h"
#include "game/minigames/eaterball/game_controller_eater_ball.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class EaterTest : public MinigameWorld {
 protected:
  EaterTest() { game = loadMinigameAs<GameControllerEaterBall>("templates/minigames/eaterball.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the eater-ball template did not load";
    enter();
    seconds(0.3f);  // the first food has popped up
  }

  // One finger, one frame per step.
  void down(Vec2 at) { MinigameWorld::down(at, 1); }
  void move(Vec2 at) { MinigameWorld::move(at, 1); }
  void up(Vec2 at) { MinigameWorld::up(at, 1); }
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

  GameControllerEaterBall* game = nullptr;
};

}  // namespace vb::test
