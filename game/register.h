#pragma once

namespace vb {

// Adds every component type of the game to the registry, for scene files.
void registerGameComponents();

}  // namespace vb
