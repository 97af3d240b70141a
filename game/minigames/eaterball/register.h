#pragma once

namespace vb {

// Adds the eater-ball minigame's components.
void registerEaterballComponents();

}  // namespace vb
