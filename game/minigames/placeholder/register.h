#pragma once

namespace vb {

// Adds the placeholder controllers of slots whose minigame is not built yet.
void registerPlaceholderComponents();

}  // namespace vb
