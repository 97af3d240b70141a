#pragma once

namespace vb {

// Registers the camera fitters, the follow camera and the minigame canvas set-up by name.
void registerCamerasComponents();

}  // namespace vb
