#pragma once
// Shows a fixed world width, targetWidth / pixelsToUnits units, on any screen; every frame.
#include "game/shell/cameras/camera_fitter.h"

namespace vb {

class ScaleWidthCamera : public CameraFitter {
  VB_COMPONENT(ScaleWidthCamera, CameraFitter)
 public:
  ScaleWidthCamera() { targetWidth = 640; }

 protected:
  CameraFit compute(int w, int h) const override { return fitScaleWidth(w, h, targetWidth, pixelsToUnits); }
  bool everyFrame() const override { return true; }
  bool setsViewport() const override { return false; }
};

}  // namespace vb
