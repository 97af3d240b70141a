#pragma once

namespace vb {

// Adds the skeletal-animation and animator components to the component registry,
// and their colours to the animator's tint targets.
void registerAnimComponents();
// Adds the --check-assets checks of assets/skeletons/ and assets/animators/.
void addAnimAssetChecks();

}  // namespace vb
