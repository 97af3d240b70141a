#pragma once

namespace vb {

// Adds AudioSource to the component registry.
void registerAudioComponents();
// Adds the --check-assets check that decodes every file under sounds/.
void addAudioAssetChecks();

}  // namespace vb
