#pragma once
// One world unit is pixelsToUnits screen pixels, whatever the screen; every frame.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace vb {

class Camera;

class PixelDensityCamera : public Component {
  VB_COMPONENT(PixelDensityCamera, Component)
 public:
  // Screen pixels per world unit.
  float pixelsToUnits = 100;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  Handle<Camera> camera_;
};

}  // namespace vb
