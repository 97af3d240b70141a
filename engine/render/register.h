#pragma once

namespace vb {

// Adds the render room's component types (cameras, sprites, text, lines, trails, particles) to the registry.
void registerRenderComponents();

}  // namespace vb
