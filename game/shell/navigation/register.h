#pragma once

namespace vb {

// Adds the scene-based route's components (icon, home and back buttons).
void registerNavigationComponents();

}  // namespace vb
