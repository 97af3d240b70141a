/*
 * Throws a toy, bounces it and decides once whether it is caught or lost. onSpawn draws a velocity
 * and spin, and each collision flips the stored values and applies them again. The first trigger
 * zone that counts sets isKilling: a loss runs removeItem, which takes a heart, and a catch calls
 * the controller's goal, which makes the toy follow the pug until removeAnimation shrinks it away.
 */
#include "game/minigames/catchingpug/pug_item.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"
#include "game/minigames/catchingpug/game_controller_catching_pug.h"

namespace vb {

VB_REFLECT(PugItem) {
  r.field("gameController", &PugItem::gameController)
      .field("followTransform", &PugItem::followTransform)
      .field("rangeInX", &PugItem::rangeInX)
      .field("rangeInY", &PugItem::rangeInY)
      .field("bounce", &PugItem::bounce)
      .field("catched", &PugItem::catched)
      .field("dog", &PugItem::dog)
      .field("loseLive", &PugItem::loseLive)
      .field("isInGoal", &PugItem::isInGoal)
      .method("onSpawn", &PugItem::onSpawn)
      .method("removeAnimation", &PugItem::removeAnimation)
      .method("removeItem", &PugItem::removeItem)
      .method("removeWithAnimaion", &PugItem::removeWithAnimaion);
}

namespace {
constexpr float kFadeTime = 1;       // seconds a lost toy takes to fade
constexpr float kShrinkTime = 0.2f;  // seconds a let-go toy takes to shrink
}  // namespace

void PugItem::onCreate() {
  Audio = object().getComponent<AudioSource>();
  myCollider = object().getComponent<CircleCollider2D>();
  myRigidbody = object().getComponent<Body2D>();
  mySprite = object().getComponent<SpriteRenderer>();
}

void PugItem::playOnce(const AudioClipRef& clip) {
  if (AudioSource* source = Audio.get(); source && clip) source->playOneShot(clip);
}

void PugItem::onSpawn() {
  object().setActive(true);
  Random& random = world().random();
  velocitySelectect = {random.range(rangeInX.x, rangeInX.y), random.range(rangeInY.x, rangeInY.y)};
  // One full turn per second for each unit of speed, signed by the sideways direction: a velocity
  // of (-2, 1.5) has length 2.5 and gives -900 degrees per second.
  angularVelocitySelectect = velocitySelectect.length() * 360 * (velocitySelectect.x < 0 ? -1.0f : 1.0f);
  if (Body2D* body = myRigidbody.get()) {
    body->setType(BodyType::Dynamic);
    body->setVelocity(velocitySelectect);
    body->setAngularVelocity(angularVelocitySelectect);
  }
}

// Uses the stored start velocity, not the body's current one, so speed lost or gained in flight
// does not build up: (-2, 1.5) leaves as (2, 1.5), then as (-2, 1.5) again.
void PugItem::onCollisionEnter(const Collision&) {
  velocitySelectect.x = -velocitySelectect.x;
  angularVelocitySelectect = -angularVelocitySelectect;
  if (Body2D* body = myRigidbody.get()) {
    body->setVelocity(velocitySelectect);
    body->setAngularVelocity(angularVelocitySelectect);
  }
  playOnce(bounce);
}

void PugItem::onTriggerEnter(Collider& other) {
  Object& zone = other.object();
  // isKilling is set before the routine starts, so a toy that touches both zones, or one of them
  // twice, is counted once.
  if (zone.name() == "CriticArea" && !isKilling) {
    isKilling = true;
    playOnce(loseLive);
    startRoutine(removeItem(), "removeItem");
  } else if (zone.compareTag("Pug") && !isKilling) {
    playOnce(world().random().rangeInt(0, 1) == 0 ? dog : catched);
    isKilling = true;
    if (GameControllerCatchingPug* game = gameController.get()) game->goal(this);
  } else if (zone.compareTag("CarrierItem")) {
    if (GameControllerCatchingPug* game = gameController.get()) game->resetPugAnimation();
  }
}

// isInGoal stays set during the shrinking, so a toy being let go still moves with the pug.
void PugItem::onUpdate() {
  if (!isInGoal) return;
  if (Object* point = followTransform.get()) transform().setPosition(point->transform().position());
}

Routine PugItem::removeItem() {
  // On the last heart this call ends the game, and its removeToys also destroys this toy if it
  // sits under itemsParent.
  if (GameControllerCatchingPug* game = gameController.get()) game->hurt();
  if (Body2D* body = myRigidbody.get()) body->setType(BodyType::Static);
  if (CircleCollider2D* collider = myCollider.get()) collider->setTrigger(true);
  if (SpriteRenderer* sprite = mySprite.get()) Tween::colorTo(*sprite, Tools::hexToColor("FFFFFF00"), kFadeTime);
  co_await wait(kFadeTime);
  object().destroy();
}

void PugItem::removeAnimation() {
  // A toy hidden by itself or through a parent starts no routine and is not destroyed here.
  if (object().activeInHierarchy()) startRoutine(removeWithAnimaion(), "removeWithAnimaion");
}

Routine PugItem::removeWithAnimaion() {
  Tween::scaleTo(transform(), Vec3{0, 0, transform().localScale().z}, kShrinkTime);
  co_await wait(kShrinkTime);
  object().destroy();
}

}  // namespace vb
