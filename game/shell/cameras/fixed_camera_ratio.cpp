/*
 * Defines the reflection of the fixed-ratio fitter, which lists no fields itself.
 */
#include "game/shell/cameras/fixed_camera_ratio.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(FixedCameraRatio) {}

}  // namespace vb
