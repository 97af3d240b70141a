#pragma once
// Brings a physics object that was pushed away from its starting place back there
// after a while, fading out and in. Objects listed in `childs` come back with it.
#include <vector>

#include "engine/core/world.h"

namespace vb {

class Body2D;
class SpriteRenderer;

class RespawnInStartPosition : public Component {
  VB_COMPONENT(RespawnInStartPosition, Component)
 public:
  // Its children mark spots that must be free before coming back (may be none).
  Handle<Object> checkStartPosition;
  // Seconds away from the start before coming back.
  float timeToSpawn = 5;
  // Distance from the start (world units) that counts as away.
  float minDistance4Spawn = 0.5f;
  // Comes back only with its parent entry (set by the parent).
  bool imChild = false;
  // Entries that come back together with this one.
  std::vector<Handle<RespawnInStartPosition>> childs;

  // Its own sprite and body (may be null).
  SpriteRenderer* sprite = nullptr;
  Body2D* rigidbody = nullptr;
  Color startColor;
  Vec3 startPosition;
  // Local Euler angles at the start, degrees.
  Vec3 startRotation;
  // Seconds spent away from the start.
  float timeElapsed = 0;
  // World positions of the children of checkStartPosition.
  std::vector<Vec2> checkers;

  // Stops the body, puts it back and fades the colour back in; the same for every child.
  void respawn();
  // Stops everything and puts position, rotation and colour back at once.
  void resetComponent();
  // Fades out, waits for the checker spots to be free, then respawns.
  Routine respawnAnimation();
  // Whether an object tagged "item" or "Dron" covers one of the checker spots.
  bool spotOccupied() const;

 protected:
  void onCreate() override;
  void onUpdate() override;
};

}  // namespace vb
