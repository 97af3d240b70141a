#pragma once
// Demonstration: an object drifting sideways and wrapping around the view.
#include "engine/core/world.h"

namespace vb::demo {

class DemoDrift : public Component {
  VB_COMPONENT(DemoDrift, Component)
 public:
  float speed = 0.4f;  // world units per second, to the right
  float minX = -9;     // world units: where it re-enters
  float maxX = 9;      // world units: where it leaves

 protected:
  void onUpdate() override;
};

}  // namespace vb::demo
