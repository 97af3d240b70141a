/*
 * Offsets the camera at random in each late update and puts it back when time runs out or the
 * component is disabled.
 */
#include "game/minigames/balloons/camera_shake.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(CameraShake) {}

void CameraShake::shake(float duration, float amount) {
  if (duration <= 0) return;
  // A shake begun during another keeps the old rest position, not the current offset.
  if (left_ <= 0) rest_ = transform().localPosition();
  left_ = duration;
  total_ = duration;
  amount_ = amount;
}

void CameraShake::onLateUpdate() {
  if (left_ <= 0) return;
  left_ -= world().time().deltaTime;
  if (left_ <= 0) {
    settle();
    return;
  }
  // The offsets fade out over the shake.
  float reach = amount_ * left_ / total_;
  // Halfway through, an amount of 0.5 reaches 0.25 per axis.
  Random& random = world().random();
  transform().setLocalPosition(rest_ + Vec3{random.range(-reach, reach), random.range(-reach, reach), 0});
}

void CameraShake::onDisable() { settle(); }

void CameraShake::settle() {
  if (total_ <= 0) return;
  left_ = 0;
  total_ = 0;
  transform().setLocalPosition(rest_);
}

}  // namespace vb
