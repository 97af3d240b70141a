#pragma once
// Demonstration: an object that hops on a beat, driven by a timed routine.
#include "engine/core/world.h"

namespace vb::demo {

class DemoHop : public Component {
  VB_COMPONENT(DemoHop, Component)
 public:
  float height = 0.6f;    // world units
  float interval = 0.8f;  // seconds between hops
  float hopTime = 0.35f;  // seconds in the air

  Routine hop();

 protected:
  void onEnable() override;

 private:
  Vec3 rest_;
};

}  // namespace vb::demo
