#pragma once

namespace vb {

// Adds the hub, its screen elements and the loading screen to the registry.
void registerShellComponents();

}  // namespace vb
