#pragma once
// The ball in the hole in the shared minigame world, entered the way the hub
// enters it, with the device lying flat.
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/particle_system.h"
#include "game/minigames/ballinhole/game_controller_ball_hole.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class BallTest : public MinigameWorld {
 protected:
  BallTest() { game = loadMinigameAs<GameControllerBallHole>("templates/minigames/ballinhole.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the ball-in-the-hole template did not load";
    tilt({0, 0, -1});
    enter();
    frames(1);
  }

  Body2D& ball() const { return *game->ball; }
  Vec2 ballAt() const { return ball().transform().position().xy(); }
  float ballScale() const { return ball().transform().localScale().x; }
  Vec2 holeAt() const { return game->hole->transform().position().xy(); }
  float holeScale() const { return game->hole->transform().localScale().x; }
  Vec2 holeCentre() const { return game->holeCenter->transform().position().xy(); }
  float hintScale() const { return game->handShake->transform().localScale().x; }
  // Puts the ball's centre on the hole's: the next frame is a goal.
  void dropIn() { ball().transform().setPosition({holeCentre().x, holeCentre().y, 0}); }
  // The area where ball and hole come back.
  Vec2 topLeft() const { return game->vertexA->transform().position().xy(); }
  Vec2 bottomRight() const { return game->vertexB->transform().position().xy(); }
  bool inArea(Vec2 p) const {
    return p.x >= topLeft().x && p.x <= bottomRight().x && p.y >= bottomRight().y && p.y <= topLeft().y;
  }
  float cheerLength() const { return game->goalClip->length(); }

  GameControllerBallHole* game = nullptr;
};

}  // namespace vb::test
