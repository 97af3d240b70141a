/*
 * Places its object each frame on sine waves around the position and angle it had at creation. One
 * clock, progress, drives x, y and the sway; it advances only in step(), so pausing through work
 * or distance freezes the phase and resuming causes no jump. Without a target the distance
 * condition is ignored.
 */
#include "game/helpers/senoidal_animation.h"

#include <cmath>

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(SenoidalAnimation) {
  r.field("work", &SenoidalAnimation::work)
      .field("sinInX", &SenoidalAnimation::sinInX)
      .field("velocityInX", &SenoidalAnimation::velocityInX)
      .field("factorOfX", &SenoidalAnimation::factorOfX)
      .field("sinInY", &SenoidalAnimation::sinInY)
      .field("velocityInY", &SenoidalAnimation::velocityInY)
      .field("factorOfY", &SenoidalAnimation::factorOfY)
      .field("sinInAngle", &SenoidalAnimation::sinInAngle)
      .field("rps", &SenoidalAnimation::rps)
      .field("rangeOfAngle", &SenoidalAnimation::rangeOfAngle)
      .field("activeWithDistance", &SenoidalAnimation::activeWithDistance)
      .field("minDistance", &SenoidalAnimation::minDistance)
      .field("startValueWithDistance", &SenoidalAnimation::startValueWithDistance)
      .field("startValue", &SenoidalAnimation::startValue)
      .field("target", &SenoidalAnimation::target)
      .field("progress", &SenoidalAnimation::progress);
}

void SenoidalAnimation::onCreate() {
  position = transform().position();
  startAngle = transform().eulerAngles().z;
}

void SenoidalAnimation::onUpdate() {
  if (!work) return;
  Object* t = target.get();
  if (!activeWithDistance || !t) {
    step();
    return;
  }
  float distance = Vec2::distance(transform().position().xy(), t->transform().position().xy());
  if (distance < minDistance) {
    // hasCome limits the restart to once per approach; it is cleared when the target is out of
    // range again.
    if (startValueWithDistance && !hasCome) {
      hasCome = true;
      progress = startValue;
    }
    step();
  } else {
    hasCome = false;
  }
}

void SenoidalAnimation::step() {
  progress += world().time().deltaTime;
  float x = sinInX ? std::sin(progress * velocityInX) * factorOfX : 0.0f;
  float y = sinInY ? std::sin(progress * velocityInY) * factorOfY : 0.0f;
  // Half the range to each side: 45 around a start angle of 10 swings from -12.5 to 32.5. The x
  // and y angles are set to 0.
  if (sinInAngle) transform().setEulerAngles({0, 0, rangeOfAngle * 0.5f * std::sin(progress * rps) + startAngle});
  // Computed from the base position, so errors do not build up, but movement by other code is
  // overwritten.
  transform().setPosition(position + Vec3{x, y, 0});
}

}  // namespace vb
