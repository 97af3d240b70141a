/*
 * Defines the reflection of the fixed-width fitter, which lists no fields itself.
 */
#include "game/shell/cameras/scale_width_camera.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(ScaleWidthCamera) {}

}  // namespace vb
