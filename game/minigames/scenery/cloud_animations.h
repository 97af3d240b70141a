#pragma once
// A cloud drifting towards a point's x at a steady speed; once within a unit of
// it, it starts again from another point's x.
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace vb {

class CloudAnimations : public Component {
  VB_COMPONENT(CloudAnimations, Component)
 public:
  // Where the drift ends (its x).
  Handle<Object> PosClouds;
  // Where the drift starts again (its x).
  Handle<Object> InitialPosClouds;
  // World units per second.
  float SpeedMove = 1;

 protected:
  void onCreate() override;
  void onUpdate() override;
};

}  // namespace vb
