#pragma once

namespace vb {

// Adds the music player and the small sound components to the registry.
void registerMusicComponents();

}  // namespace vb
