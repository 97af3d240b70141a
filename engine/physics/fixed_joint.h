#pragma once
// Holds two bodies in the pose they had when joined (stacking blocks). Connecting
// it to its own body lets go; connecting it to none ties the body to the world.
#include "engine/physics/joint2d.h"

namespace vb {

class FixedJoint2D : public Joint2D {
  VB_COMPONENT(FixedJoint2D, Joint2D)
 public:
  // Spring frequency in hertz; 0 holds rigidly.
  float frequency = 0;
  // Spring damping, 0 (none) to 1 (critical).
  float dampingRatio = 0;

 protected:
  b2Joint* create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchorWorld, Vec2 otherAnchorWorld) override;
  void applyLive(b2Joint& joint) override;
};

}  // namespace vb
