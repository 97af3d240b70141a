#pragma once

namespace vb {

// Adds the cross-promotion panel to the registry.
void registerCrossPromotionComponents();

}  // namespace vb
