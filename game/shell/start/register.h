#pragma once

namespace vb {

// Registers the start-scene components, the scene changer and the fades by name.
void registerStartComponents();

}  // namespace vb
