/*
 * Defines the reflection of the landscape fitter, which lists no fields itself.
 */
#include "game/shell/cameras/adaptative_camera_landscape.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(AdaptativeCameraLandscape) {}

}  // namespace vb
