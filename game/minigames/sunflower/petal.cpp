/*
 * Keeps a petal's resting state so that it can be put back after being torn off. onCreate records
 * the local pose and scale the petal has on the flower, and restart writes them back, so restart
 * relies on onCreate having run first.
 */
#include "game/minigames/sunflower/petal.h"

#include "engine/core/log.h"
#include "engine/physics/body2d.h"
#include "engine/physics/polygon_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"

namespace vb {

VB_REFLECT(Petal) { r.method("restart", &Petal::restart); }

void Petal::onCreate() {
  myCollider = object().getComponent<PolygonCollider2D>();
  myRigidbody2D = object().getComponent<Body2D>();
  mySprite = object().getComponent<SpriteRenderer>();
  if (!myCollider || !myRigidbody2D || !mySprite)
    Log::error("Petal '" + object().name() + "': needs a PolygonCollider2D, a Body2D and a SpriteRenderer");
  startPosition = transform().localPosition();
  startAngle = transform().localEulerAngles().z;
  startScale = transform().localScale();
}

void Petal::restart() {
  Transform& t = transform();
  // Tweens on the transform, sprite and body are ended before their values are set, or one still
  // running would overwrite the restored pose or colour.
  Tween::killTweensOf(t);
  if (SpriteRenderer* sprite = mySprite.get()) {
    Tween::killTweensOf(*sprite);
    sprite->color = Tools::hexToColor("#FFFFFFFF");
  }
  if (Body2D* body = myRigidbody2D.get()) {
    Tween::killTweensOf(*body);
    // Static again, so physics no longer moves the petal.
    body->setType(BodyType::Static);
  }
  t.setLocalPosition(startPosition);
  t.setLocalEulerAngles({0, 0, startAngle});
  t.setLocalScale(startScale);
  isOnAir = false;
  // Activated last, when it is already whole and in place.
  object().setActive(true);
}

}  // namespace vb
