#pragma once

namespace vb {

// Adds the language and services components to the registry.
void registerModelComponents();

}  // namespace vb
