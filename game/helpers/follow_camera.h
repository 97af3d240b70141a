#pragma once
// A camera that follows a target smoothly and looks ahead in the direction the
// target travels sideways. Runs after all other per-frame work.
#include "engine/core/world.h"

namespace vb {

class FollowCamera : public Component {
  VB_COMPONENT(FollowCamera, Component)
 public:
  // What the camera follows; when none, an object tagged "Player" is looked for
  // (at most every 0.5 s), and the z offset is taken when it is found.
  Handle<Object> target;
  // Smoothing time, seconds.
  float damping = 1;
  // How far ahead to look, world units.
  float lookAheadFactor = 3;
  // How fast the look-ahead returns to centre, world units per second.
  float lookAheadReturnSpeed = 0.5f;
  // Sideways travel per frame (world units) above which the camera looks ahead.
  float lookAheadMoveThreshold = 0.1f;
  // Lowest camera y, world units.
  float yPosRestriction = -1;
  // Following at all.
  bool follow = true;

  // Camera z minus target z.
  float offsetZ = 0;
  Vec3 lastTargetPosition;
  // Velocity of the smoothing, world units per second.
  Vec3 currentVelocity;
  Vec3 lookAheadPos;
  // Time (seconds) of the next search for a "Player".
  float nextTimeToSearch = 0;

  // Back to (0, 0, -10), not following, with no motion remembered.
  void reset();

  // Critically damped move of current towards target (smoothTime seconds, dt seconds).
  static Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);

 protected:
  void onEnable() override;
  void onLateUpdate() override;

 private:
  bool initialised_ = false;
};

}  // namespace vb
