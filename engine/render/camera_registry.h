#pragma once
// Every camera that exists, in creation order. Render room only.
#include <vector>

namespace vb {

class Camera;

std::vector<Camera*>& cameraRegistry();

}  // namespace vb
