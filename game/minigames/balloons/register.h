#pragma once

namespace vb {

// Adds the balloon objects, the camera shake and the balloon minigame's controller.
void registerBalloonsComponents();

}  // namespace vb
