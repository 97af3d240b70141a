/*
 * Moves the camera in late update towards the target's position plus a sideways look-ahead and a
 * fixed z offset. Each step goes through smoothDamp(), which carries its velocity from frame to
 * frame in currentVelocity. lastTargetPosition has to be refreshed on every followed frame,
 * because the target's sideways step since then decides the look-ahead. Without a target, the
 * update only searches for one and leaves the camera still.
 */
#include "game/helpers/follow_camera.h"

#include <cmath>

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(FollowCamera) {
  r.field("target", &FollowCamera::target)
      .field("damping", &FollowCamera::damping)
      .field("lookAheadFactor", &FollowCamera::lookAheadFactor)
      .field("lookAheadReturnSpeed", &FollowCamera::lookAheadReturnSpeed)
      .field("lookAheadMoveThreshold", &FollowCamera::lookAheadMoveThreshold)
      .field("yPosRestriction", &FollowCamera::yPosRestriction)
      .field("follow", &FollowCamera::follow)
      .method("reset", &FollowCamera::reset);
}

Vec3 FollowCamera::smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  if (dt <= 0) return current;
  // The floor keeps omega finite when the smoothing time is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 change = current - target;
  const Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  Vec3 out = target + (change + temp) * decay;
  // Never overshoot the target.
  const Vec3 before = target - current, after = out - target;
  // A positive dot product means the result lies beyond the target. Going from 0 to 10, a result
  // of 11 gives 10 * 1 > 0, so the camera stops on 10 with no velocity left.
  if (before.x * after.x + before.y * after.y + before.z * after.z > 0) {
    out = target;
    velocity = {};
  }
  return out;
}

void FollowCamera::onEnable() {
  if (initialised_) return;
  initialised_ = true;
  if (Object* t = target.get()) {
    lastTargetPosition = t->transform().position();
    // A camera at z -10 and a target at z 0 give -10, which keeps the camera at that distance.
    offsetZ = transform().position().z - lastTargetPosition.z;
  }
}

void FollowCamera::onLateUpdate() {
  if (!follow) return;
  const float dt = world().time().deltaTime;
  Object* t = target.get();
  if (!t) {
    if (static_cast<float>(world().time().time) >= nextTimeToSearch) {
      if (Object* player = world().findWithTag("Player")) {
        target = Handle<Object>(player);
        // Found later than the first enable: take the offset and the start from it now.
        lastTargetPosition = player->transform().position();
        offsetZ = transform().position().z - lastTargetPosition.z;
      }
      nextTimeToSearch = static_cast<float>(world().time().time) + 0.5f;
    }
    return;
  }
  const Vec3 now = t->transform().position();
  const float dx = now.x - lastTargetPosition.x;
  // With the default threshold 0.1 and factor 3, a step of 0.2 to the right aims 3 units ahead at
  // once; smaller steps let the look-ahead shrink gradually to zero.
  if (std::fabs(dx) > lookAheadMoveThreshold)
    lookAheadPos = {lookAheadFactor * (dx > 0 ? 1.0f : -1.0f), 0, 0};
  else
    lookAheadPos = moveTowards(lookAheadPos, Vec3{}, lookAheadReturnSpeed * dt);
  const Vec3 aim = now + lookAheadPos + Vec3{0, 0, offsetZ};
  Vec3 p = smoothDamp(transform().position(), aim, currentVelocity, damping, dt);
  // The lower limit is applied after smoothing, so the camera is never placed below it here.
  p.y = std::max(p.y, yPosRestriction);
  transform().setPosition(p);
  lastTargetPosition = now;
}

// The target and offsetZ are kept, and nothing moves the camera again until follow is set back to
// true.
void FollowCamera::reset() {
  transform().setPosition({0, 0, -10});
  follow = false;
  lastTargetPosition = {};
  currentVelocity = {};
  lookAheadPos = {};
}

}  // namespace vb
