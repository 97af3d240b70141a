#pragma once
// Fits a 16:9 landscape design with wider limits than the adaptive fitter
// (pillarbox beyond 1.2 times wider); recomputes when the screen size changes.
#include "game/shell/cameras/camera_fitter.h"

namespace vb {

class FixedCameraRatio : public CameraFitter {
  VB_COMPONENT(FixedCameraRatio, CameraFitter)
 public:
  FixedCameraRatio() { targetWidth = 1770; }

 protected:
  CameraFit compute(int w, int h) const override { return fitFixedRatio(w, h, targetWidth, pixelsToUnits); }
};

}  // namespace vb
