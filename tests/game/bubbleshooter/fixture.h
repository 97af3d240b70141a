#pragma once
// The bubble shooter in the shared minigame world, entered as the hub enters
// it. Touches go straight to its own dispatcher, one report at a time.
#include "engine/input/touch.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box_collider.h"
#include "game/input/touch_handler.h"
#include "game/minigames/bubbleshooter/bubble.h"
#include "game/minigames/bubbleshooter/game_controller_bubble_shooter.h"
#include "game/minigames/catchingpug/spawn_objects.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class BubbleTest : public MinigameWorld {
 protected:
  BubbleTest() { game = loadMinigameAs<GameControllerBubbleShooter>("templates/minigames/bubbleshooter.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the bubble-shooter template did not load";
    enter();
    frames(1);
  }

  void report(Vec2 at, TouchPhase phase) { game->touchHandler->dispatch(0, at, phase); }
  Vec2 gun() const { return game->gunCollider->transform().position().xy(); }
  int bubbles() const {
    int n = 0;
    for (const auto& b : game->bubblesParent->children()) n += b->destroyRequested() ? 0 : 1;
    return n;
  }
  // A bubble made by the gun, then held still at a world point.
  Bubble* bubbleAt(Vec2 at) {
    Object* copy = game->spawner->Spawn();
    frames(1);
    auto* bubble = copy->getComponent<Bubble>();
    bubble->myRigidbody2D->setPosition(at);
    bubble->myRigidbody2D->stop();
    bubble->myRigidbody2D->gravityScale = 0;
    frames(1);
    return bubble;
  }
  Vec2 positionOf(Bubble* b) const { return b->transform().position().xy(); }

  GameControllerBubbleShooter* game = nullptr;
};

}  // namespace vb::test
