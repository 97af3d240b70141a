#pragma once
// Shared part of the fitters that work from a design width: the fields a scene
// sets, the camera of the object, and the tween of the design width. Each fitter
// says when it recomputes and how. Nothing is computed while the screen has no
// size (minimised).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/shell/cameras/camera_fit.h"

namespace vb {

class Camera;

class CameraFitter : public Component {
  VB_COMPONENT(CameraFitter, Component)
 public:
  // Design width in pixels.
  int targetWidth = 640;
  // Design pixels per world unit.
  float pixelsToUnits = 100;

  // Design height in pixels of the last computation.
  int height = 0;
  // Screen size in pixels of the last computation (0 x 0 before the first).
  int ScreenSizeX = 0;
  int ScreenSizeY = 0;

  // Tweens targetWidth to newTargetWidth over `time` seconds, truncated to whole pixels at each step.
  void setTargetWidth(int newTargetWidth, float time);
  // The camera this fitter drives (its own object's); null when it has none.
  Camera* camera() const { return camera_.get(); }
  // Computes the fit for a screen of w x h pixels and applies it to the camera.
  void apply(int w, int h);

 protected:
  void onCreate() override;
  void onUpdate() override;
  // The fit of this kind of fitter for a w x h screen.
  virtual CameraFit compute(int w, int h) const = 0;
  // Whether to recompute every frame (else only when the screen size changes).
  virtual bool everyFrame() const { return false; }
  // Whether the fit sets the viewport too.
  virtual bool setsViewport() const { return true; }

 private:
  Handle<Camera> camera_;
};

}  // namespace vb
