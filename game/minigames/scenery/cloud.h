#pragma once
// A cloud drifting sideways in a small window: past x 2.6 it comes back at
// x -2.6. It wraps only on the right, so a cloud drifting left goes on for ever.
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class Cloud : public Component {
  VB_COMPONENT(Cloud, Component)
 public:
  // Drift speed in world units per second (negative drifts left).
  float cloudVelocity = 0;

  // The cloud's position as last moved.
  Vec3 tmpPosition;

 protected:
  void onUpdate() override;
};

}  // namespace vb
