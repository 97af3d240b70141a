#pragma once

namespace vb {

// Adds every component type of the game to the registry, for scene files, and
// the catalogue's check to --check-assets.
void registerGameComponents();
// Puts the static fields of the hub, the menu, the language and ad and
// analytics services and every minigame back to their start values (a new run;
// tests and benchmarks).
void resetGameStatics();

}  // namespace vb
