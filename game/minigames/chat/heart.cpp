/*
 * Counts a heart on its first enable, then sways and lifts it each frame until it passes its limit
 * or is burst. Both ends share remove, which takes the heart off the count before it asks for
 * destruction. onDestroy covers hearts destroyed from outside, and counted_ keeps the two paths
 * from subtracting twice.
 */
#include "game/minigames/chat/heart.h"

#include <cmath>

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(Heart) {
  r.field("limitY", &Heart::limitY).method("burst", &Heart::burst).method("setLimitY", &Heart::setLimitY);
}

int Heart::quantity = 0;

void Heart::onEnable() {
  // Enabling again after a disable neither counts the heart twice nor draws a new wind and sway.
  if (everEnabled_) return;
  everEnabled_ = true;
  ++quantity;
  counted_ = true;
  wind = Vec3{world().random().range(-0.75f, 0.75f), 0, 0};
  vMove = Vec3{0, riseSpeed, 0} + wind;
  rotateAmount = world().random().range(10.1f, 20.1f);
}

void Heart::onUpdate() {
  // The shared world clock makes the hearts swing in phase; only their amplitudes differ.
  angle = Vec3{0, 0, std::sin(static_cast<float>(world().time().time) * rotateSpeed) * rotateAmount};
  transform().setEulerAngles(angle);
  transform().setPosition(transform().position() + vMove * world().time().deltaTime);
  if (transform().position().y > limitY) remove();
}

void Heart::burst() {
  // A second tap in the frame of the first (before the removal) does nothing.
  if (object().destroyRequested()) return;
  if (onBurst) {
    Vec3 p = transform().position();
    onBurst(Vec2{p.x, p.y});
  }
  remove();
}

void Heart::remove() {
  if (object().destroyRequested()) return;
  uncount();
  object().destroy();
}

void Heart::uncount() {
  if (!counted_) return;
  counted_ = false;
  --quantity;
}

void Heart::onDestroy() { uncount(); }

}  // namespace vb
