/*
 * Moves a balloon by a velocity fixed at its start and keeps a live count shared by all balloons.
 * A pop, the height limit and removal from outside all end in uncount, so a balloon leaves the
 * count once.
 */
#include "game/minigames/balloons/balloon.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(Balloon) {
  r.field("colors", &Balloon::colors)
      .field("limitY", &Balloon::limitY)
      .method("burst", &Balloon::burst)
      .method("destroy", &Balloon::destroy)
      .method("setLimitY", &Balloon::setLimitY);
}

int Balloon::quantity = 0;

void Balloon::onCreate() {
  if (colors.empty()) return;
  if (auto* sprite = object().getComponentInChildren<SpriteRenderer>(true))
    sprite->color = colors[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(colors.size()) - 1))];
}

void Balloon::onStart() {
  ++quantity;
  counted_ = true;
  wind = Vec3{world().random().range(-0.75f, 0.75f), 0, 0};
  vMove = Vec3{0, riseSpeed, 0} + wind;
}

void Balloon::onUpdate() {
  // The angle comes from world time, so balloons sway in step.
  angle = std::sin(static_cast<float>(world().time().time) * rotateSpeed) * rotateAmount;
  transform().setEulerAngles(Vec3{0, 0, angle});
  transform().setPosition(transform().position() + vMove * world().time().deltaTime);
  if (transform().position().y > limitY) destroy();
}

// destroy and burst lower the count at once; the later onDestroy finds counted_ false and changes
// nothing. A balloon removed before onStart was never counted.
bool Balloon::uncount() {
  if (!counted_) return false;
  counted_ = false;
  --quantity;
  return true;
}

void Balloon::destroy() {
  if (object().destroyRequested()) return;
  uncount();
  object().destroy();
}

void Balloon::burst() {
  // A second pop in the frame of the first (before the removal) does nothing.
  if (object().destroyRequested()) return;
  // The callback runs first, so quantity still includes this balloon there.
  if (onBurst) {
    Vec3 p = transform().position();
    onBurst(colorType, Vec2{p.x, p.y});
  }
  uncount();
  object().destroy();
}

void Balloon::onDestroy() { uncount(); }

}  // namespace vb
