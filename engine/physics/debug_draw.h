#pragma once
// Internal: the lines of the physics debug overlay.
#include <vector>

#include "engine/physics/physics_system.h"

namespace vb {

class DebugDraw {
 public:
  explicit DebugDraw(const PhysicsSystem& system) : system_(system) {}
  // Every collider's outline and every joint, in world units.
  std::vector<DebugLine> lines() const;

 private:
  const PhysicsSystem& system_;
};

}  // namespace vb
