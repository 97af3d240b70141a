#pragma once
// Keeps the two anchors `distance` apart, like a rod (or at most that far, like a rope).
#include "engine/physics/joint2d.h"

namespace vb {

class DistanceJoint2D : public Joint2D {
  VB_COMPONENT(DistanceJoint2D, Joint2D)
 public:
  // Length in world units.
  float distance = 1;
  // Take the length from the anchors' distance when the joint is made.
  bool autoConfigureDistance = true;
  // Only the largest distance holds: the anchors may come closer (a rope).
  bool maxDistanceOnly = false;

  // The connected anchor stays where the scene puts it (autoConfigureConnectedAnchor is off).
  DistanceJoint2D() { autoConfigureConnectedAnchor = false; }

 protected:
  b2Joint* create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchorWorld, Vec2 otherAnchorWorld) override;
  void applyLive(b2Joint& joint) override;
  bool structureChanged() const override { return autoConfigureDistance != builtAutoDistance_; }
  void markBuilt() override { builtAutoDistance_ = autoConfigureDistance; }

 private:
  bool builtAutoDistance_ = true;
};

}  // namespace vb
