/*
 * Recomputes the camera's orthographic size from the screen height in each update: at 100 pixels
 * per unit, a height of 1080 gives 5.4. The width matters just for skipping a screen without a
 * size.
 */
#include "game/shell/cameras/pixel_density_camera.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/reflect_impl.h"
#include "game/shell/cameras/camera_fit.h"

namespace vb {

VB_REFLECT(PixelDensityCamera) { r.field("pixelsToUnits", &PixelDensityCamera::pixelsToUnits); }

void PixelDensityCamera::onCreate() { camera_ = Handle<Camera>(object().getComponent<Camera>()); }

void PixelDensityCamera::onUpdate() {
  int w = Screen::width(), h = Screen::height();
  Camera* cam = camera_.get();
  if (w <= 0 || h <= 0 || !cam) return;
  cam->orthographicSize = fitPixelDensity(w, h, pixelsToUnits).size;
}

}  // namespace vb
