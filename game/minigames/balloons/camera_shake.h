#pragma once
// Shakes its camera object: for a while the camera sits at small random offsets
// from where it was, then it goes back.
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class CameraShake : public Component {
  VB_COMPONENT(CameraShake, Component)
 public:
  // Shakes for `duration` seconds, at most `amount` world units from the rest position.
  void shake(float duration, float amount);
  // True while shaking.
  bool shaking() const { return left_ > 0; }

 protected:
  void onLateUpdate() override;
  void onDisable() override;

 private:
  void settle();
  float left_ = 0;
  float total_ = 0;
  float amount_ = 0;
  Vec3 rest_;
};

}  // namespace vb
