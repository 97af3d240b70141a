#pragma once

namespace vb {

// Adds the helper components (animations, motion helpers, pool, self-removing
// sounds and effects, the eye constraint) to the registry, for scene files.
void registerHelpersComponents();

}  // namespace vb
