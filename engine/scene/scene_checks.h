#pragma once

namespace vb {

// Adds the scene and template checks for --check-assets.
void addSceneAssetChecks();

}  // namespace vb
