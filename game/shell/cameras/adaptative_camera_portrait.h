#pragma once
// Fits a 9:16 portrait design, with a letterbox on very tall screens and a
// pillarbox on nearly square ones; recomputes when the screen size changes.
#include "game/shell/cameras/camera_fitter.h"

namespace vb {

class AdaptativeCameraPortrait : public CameraFitter {
  VB_COMPONENT(AdaptativeCameraPortrait, CameraFitter)
 public:
  AdaptativeCameraPortrait() { targetWidth = 1080; }

 protected:
  CameraFit compute(int w, int h) const override { return fitPortrait(w, h, targetWidth, pixelsToUnits); }
};

}  // namespace vb
