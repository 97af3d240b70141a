#pragma once
// Fits a 16:9 landscape design, with a pillarbox on very wide screens and a
// letterbox on nearly square ones; recomputes when the screen size changes.
#include "game/shell/cameras/camera_fitter.h"

namespace vb {

class AdaptativeCameraLandscape : public CameraFitter {
  VB_COMPONENT(AdaptativeCameraLandscape, CameraFitter)
 public:
  AdaptativeCameraLandscape() { targetWidth = 1920; }

 protected:
  CameraFit compute(int w, int h) const override { return fitLandscape(w, h, targetWidth, pixelsToUnits); }
};

}  // namespace vb
