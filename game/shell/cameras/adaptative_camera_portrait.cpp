/*
 * Defines the reflection of the portrait fitter, which lists no fields itself.
 */
#include "game/shell/cameras/adaptative_camera_portrait.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(AdaptativeCameraPortrait) {}

}  // namespace vb
