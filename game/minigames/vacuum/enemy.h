#pragma once
// One dust creature: it drifts down (and towards the middle when it came in
// from a side); in the vacuum's suction zone it turns worried, is drawn in and
// shrinks; at the nozzle it is scared, shrinks fast and is swallowed 0.25 s
// later with a puff. It is removed when it leaves the band |y| <= 12, strays
// out of the room or has shrunk to nothing.
#include "engine/core/world.h"

namespace vb {

class GameControllerVacuum;
class SkeletonAnimation;

enum class EnemyState { Idle = 0, Worried = 1, Scared = 2 };

class Enemy : public Component {
  VB_COMPONENT(Enemy, Component)
 public:
  // Beyond this |y| (world units) a creature is removed.
  static constexpr float LIMIT_Y = 12;
  // A creature whose scale is below this is gone from sight and removed.
  static constexpr float VANISHED_SCALE = 0.02f;
  // How far out of the room (world units) a creature may stray before it is removed.
  static constexpr float ROOM_MARGIN = 2;
  // Beyond this distance from the zone a worried creature is pushed away instead of pulled.
  static constexpr float PULL_DISTANCE = 6;
  // Seconds from touching the nozzle to being swallowed.
  static constexpr float SWALLOW_TIME = 0.25f;
  // One squeak in this many catches.
  static constexpr int SQUEAK_ONE_IN = 15;

  // Came in from a side.
  bool isLateral = false;
  // The sign of its entry x, -1 or +1.
  int laterialPos = 1;
  // World units per second.
  float moveSpeed = 3;
  // "worried", "scared".
  Handle<SkeletonAnimation> skeletonAnimation;
  EnemyState state = EnemyState::Idle;
  // The suction zone that caught it.
  Handle<Object> movingTo;
  Handle<GameControllerVacuum> gameControllerVacuum;
  // Half the room's width and height and its centre (world units), for the stray test; zero size: none.
  Vec2 roomHalfSize;
  Vec2 roomCenter;

  void onTriggerEnter(Collider& other) override;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void shrink(float fraction);
};

}  // namespace vb
