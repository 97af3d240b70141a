#pragma once
// A spring between the two anchors, pulling them towards `distance` apart.
#include "engine/physics/joint2d.h"

namespace vb {

class SpringJoint2D : public Joint2D {
  VB_COMPONENT(SpringJoint2D, Joint2D)
 public:
  // Rest length in world units.
  float distance = 1;
  // Take the rest length from the anchors' distance when the joint is made.
  bool autoConfigureDistance = true;
  // Spring frequency in hertz (stiffer when higher), more than 0.
  float frequency = 1;
  // Spring damping, 0 (none) to 1 (critical).
  float dampingRatio = 0;

  // The connected anchor stays where the scene puts it (autoConfigureConnectedAnchor is off).
  SpringJoint2D() { autoConfigureConnectedAnchor = false; }

 protected:
  b2Joint* create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchorWorld, Vec2 otherAnchorWorld) override;
  void applyLive(b2Joint& joint) override;
  bool structureChanged() const override { return autoConfigureDistance != builtAutoDistance_; }
  void markBuilt() override { builtAutoDistance_ = autoConfigureDistance; }

 private:
  bool builtAutoDistance_ = true;
};

}  // namespace vb
