#pragma once

namespace vb {

// Adds the touch dispatchers and the touch target to the registry.
void registerInputComponents();

}  // namespace vb
