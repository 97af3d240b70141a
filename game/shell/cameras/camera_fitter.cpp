/*
 * Drives a camera from a subclass's compute: the update decides whether a fit is due, and apply
 * writes the result to the camera and records the screen size it was made for. That recorded size
 * is what the next update compares against.
 */
#include "game/shell/cameras/camera_fitter.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"

namespace vb {

VB_REFLECT(CameraFitter) {
  r.field("targetWidth", &CameraFitter::targetWidth).field("pixelsToUnits", &CameraFitter::pixelsToUnits);
}

void CameraFitter::onCreate() { camera_ = Handle<Camera>(object().getComponent<Camera>()); }

void CameraFitter::onUpdate() {
  int w = Screen::width(), h = Screen::height();
  if (w <= 0 || h <= 0) return;
  // The recorded size starts at 0 x 0, so the first update with a real screen size fits in any
  // case.
  if (!everyFrame() && w == ScreenSizeX && h == ScreenSizeY) return;
  apply(w, h);
}

void CameraFitter::apply(int w, int h) {
  if (w <= 0 || h <= 0) return;
  CameraFit fit = compute(w, h);
  height = fit.height;
  if (Camera* cam = camera_.get()) {
    cam->orthographicSize = fit.size;
    if (setsViewport()) cam->viewport = fit.viewport;
  }
  // Recorded even when there is no camera, so a missing camera is not retried each frame.
  ScreenSizeX = w;
  ScreenSizeY = h;
}

void CameraFitter::setTargetWidth(int newTargetWidth, float time) {
  // Writes just the field; the camera changes at the next fit.
  Tween::to(
      *this, [this] { return static_cast<float>(targetWidth); }, [this](float v) { targetWidth = static_cast<int>(v); },
      static_cast<float>(newTargetWidth), time);
}

}  // namespace vb
