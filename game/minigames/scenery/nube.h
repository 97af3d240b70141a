#pragma once
// A cloud drifting sideways that comes round again past the screen's edges: it
// wraps at bounds worked out from the screen's top-right corner, which widen
// when the screen gets wider and never shrink.
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class Nube : public Component {
  VB_COMPONENT(Nube, Component)
 public:
  // Drift speed in world units per second.
  float cloudVelocity = 0.2f;
  // Drift leftwards (the speed is negated when the cloud is made).
  bool inverse = false;

  // The cloud's position as last moved.
  Vec3 tmpPosition;
  // The wrap bounds, world x.
  float minX = 0;
  float maxX = 0;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  // Half the world x of the screen's top-right corner, plus a margin.
  static float boundX();
};

}  // namespace vb
