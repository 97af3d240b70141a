#pragma once
// A hinge: the body turns about the anchor, optionally driven by a motor and kept
// between two angles (a pinball flipper).
#include "engine/physics/joint2d.h"

namespace vb {

class HingeJoint2D : public Joint2D {
  VB_COMPONENT(HingeJoint2D, Joint2D)
 public:
  // Drive the hinge at motorSpeed with at most maxMotorTorque.
  bool useMotor = false;
  // Target speed in degrees per second; positive turns this body counter-clockwise
  // relative to the connected one.
  float motorSpeed = 0;
  // Largest torque the motor applies, in newton-metres.
  float maxMotorTorque = 10000;
  // Keep the hinge angle between lowerAngle and upperAngle.
  bool useLimits = false;
  // Limits in degrees, relative to the pose when the joint was made (counter-clockwise positive).
  float lowerAngle = 0;
  float upperAngle = 359;

  // Current hinge angle in degrees from the pose when the joint was made.
  float jointAngle() const;
  // Current hinge speed in degrees per second.
  float jointSpeed() const;

 protected:
  b2Joint* create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchorWorld, Vec2 otherAnchorWorld) override;
  void applyLive(b2Joint& joint) override;
};

}  // namespace vb
