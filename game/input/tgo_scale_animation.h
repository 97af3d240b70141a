#pragma once
// A scale pulse on every capture of the TouchGameObject on the same object,
// with a sound when set. Each capture restarts the pulse from the rest scale.
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class TouchGameObject;

class TGOScaleAnimation : public Component {
  VB_COMPONENT(TGOScaleAnimation, Component)
 public:
  // Seconds of each leg of the pulse (out, then back).
  static constexpr float kPulseLeg = 0.25f;

  // Uniform local scale at the top of the pulse.
  float scale = 1.2f;
  // Played on capture, if set.
  Handle<AudioSource> audioSource;

  // Local scale at start.
  Vec3 originalScale{1, 1, 1};
  // The touchable on the same object.
  Handle<TouchGameObject> touchGameObject;

 protected:
  void onStart() override;

 private:
  void touched(int fingerId, Vec2 point);
};

}  // namespace vb
