/*
 * Adds the concrete camera components and the minigame canvas to the global registry. CameraFitter
 * is left out because its compute is pure virtual, so no instance of it can be made; its
 * subclasses are added instead.
 */
#include "game/shell/cameras/register.h"

#include "engine/core/reflect.h"
#include "game/shell/cameras/adaptative_camera_landscape.h"
#include "game/shell/cameras/adaptative_camera_portrait.h"
#include "game/shell/cameras/background_cam.h"
#include "game/shell/cameras/camera_controller.h"
#include "game/shell/cameras/camera_ratio.h"
#include "game/shell/cameras/canvas_base_minigames.h"
#include "game/shell/cameras/fixed_camera_ratio.h"
#include "game/shell/cameras/pixel_density_camera.h"
#include "game/shell/cameras/scale_width_camera.h"

namespace vb {

// A new camera component needs its own add call here before it can be created by name.
void registerCamerasComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<ScaleWidthCamera>();
  registry.add<AdaptativeCameraLandscape>();
  registry.add<AdaptativeCameraPortrait>();
  registry.add<FixedCameraRatio>();
  registry.add<PixelDensityCamera>();
  registry.add<CameraRatio>();
  registry.add<BackgroundCam>();
  registry.add<CameraController>();
  registry.add<CanvasBaseMinigames>();
}

}  // namespace vb
