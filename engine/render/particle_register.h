#pragma once

namespace vb {

// Adds LineRenderer, TrailRenderer and ParticleSystem to the component registry.
void registerLineAndParticleComponents();

}  // namespace vb
