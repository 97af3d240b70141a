#pragma once

namespace vb {

// Adds the catalogue's check to --check-assets: the table reads cleanly, every
// row's slot builds from its template (overrides included) with a minigame
// controller at its root, icon skins and sounds exist, music tracks are in the
// main scene's player, and the main scene's hub leaves its slots to the table.
void addCatalogueAssetCheck();

}  // namespace vb
