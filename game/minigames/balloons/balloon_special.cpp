/*
 * Drives a balloon leftwards at a speed drawn on start and manages the item hung on it by
 * setBalloonItem. The two ways out differ: burst frees the item to fall on its own, while destroy
 * asks it to go too.
 */
#include "game/minigames/balloons/balloon_special.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "game/helpers/tools.h"
#include "game/minigames/balloons/balloon_item.h"

namespace vb {

VB_REFLECT(BalloonSpecial) {
  r.field("colors", &BalloonSpecial::colors)
      .field("limitX", &BalloonSpecial::limitX)
      .method("burst", &BalloonSpecial::burst)
      .method("destroy", &BalloonSpecial::destroy)
      .method("setLimitX", &BalloonSpecial::setLimitX);
}

void BalloonSpecial::onCreate() {
  if (colors.empty()) return;
  if (auto* sprite = object().getComponent<SpriteRenderer>()) {
    int pick = world().random().rangeInt(0, static_cast<int>(colors.size()) - 1);
    sprite->color = Tools::hexToColor(colors[static_cast<std::size_t>(pick)]);
  }
}

void BalloonSpecial::onStart() {
  wind = Vec3{world().random().range(-0.75f, 0.75f), 0, 0};
  // The draw lies between -2.75 and -1.75 and the wind adds up to 0.75 either way, so the x speed
  // stays between -3.5 and -1 and the balloon always moves left.
  vMove = Vec3{world().random().range(riseSpeed, -1.75f), 0.2f, 0} + wind;
}

void BalloonSpecial::onUpdate() {
  angle = std::sin(static_cast<float>(world().time().time) * rotateSpeed) * rotateAmount;
  transform().setEulerAngles(Vec3{0, 0, angle});
  transform().setPosition(transform().position() + vMove * world().time().deltaTime);
  // At the default limit of 100 a balloon at x 8 would go on its first update, so the limit has to
  // be set before that.
  if (transform().position().x < limitX) destroy();
}

void BalloonSpecial::destroy() {
  if (object().destroyRequested()) return;
  object().destroy();
  if (BalloonItem* item = balloonItem.get()) item->destroy();
}

void BalloonSpecial::burst() {
  // A second pop in the frame of the first (before the removal) does nothing.
  if (object().destroyRequested()) return;
  if (BalloonItem* item = balloonItem.get()) {
    // Cleared first, so a destroy called from onBurst cannot take the falling item.
    balloonItem.reset();
    item->drop();
  }
  if (onBurst) {
    Vec3 p = transform().position();
    onBurst(colorType, Vec2{p.x, p.y});
  }
  object().destroy();
}

void BalloonSpecial::setBalloonItem(BalloonItem* item) {
  balloonItem = Handle<BalloonItem>(item);
  if (!item) return;
  Object* string = object().child(0);
  // Local values stay, so the item hangs as its template places it.
  item->object().setParent(string ? string : &object(), false);
}

}  // namespace vb
