#pragma once

namespace vb {

// Adds the bodies, colliders and joints to the component registry.
void registerPhysicsComponents();

}  // namespace vb
