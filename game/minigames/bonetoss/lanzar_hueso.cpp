/*
 * Carries one bone through waiting, flight and discard. onStart() ties it to the touch dispatcher;
 * ontouchBegan() turns a touch into a force and sets Lanzado and contandoTimepo, which onUpdate()
 * reads to spin the bone and count its flight. A hit on a "Bubble" trigger or a timeout ends the
 * flight, both through discard() and turnTrail(). The star trail is a separate object under the
 * spawner's holder, so onUpdate() has to move it along with the bone.
 */
#include "game/minigames/bonetoss/lanzar_hueso.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/body2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler.h"
#include "game/minigames/bonetoss/spawn_huesos.h"

namespace vb {

VB_REFLECT(LanzarHueso) { r.field("prefabStars", &LanzarHueso::prefabStars); }

namespace {
constexpr float kHitTurn = 75;        // degrees: the trail of a discarded bone points up
constexpr float kHitTurnTime = 0.3f;  // seconds
constexpr float kWallTurnTime = 0.1f;
}  // namespace

void LanzarHueso::onStart() {
  toco = true;
  Basura = world().findWithTag("Basura");
  if (Object* h = world().findWithTag("SpawnHuesos")) spawnHuesos = h->getComponent<SpawnHuesos>();
  if (!spawnHuesos) spawnHuesos = object().getComponentInParent<SpawnHuesos>();
  rigidbody2D = object().getComponent<Body2D>();
  Object* handler = world().findWithTag("Handler");
  touchHandler = handler ? handler->getComponent<TouchHandler>() : nullptr;
  if (!touchHandler) {
    Log::error("LanzarHueso '" + object().name() + "': no TouchHandler on an object tagged \"Handler\"");
    return;
  }
  // This bone becomes the dispatcher's one listener, replacing the previous bone.
  Handle<LanzarHueso> self(this);
  // The callbacks capture a handle, not `this`: the dispatcher can still hold them after the bone
  // is destroyed, and get() then yields null and the touch is dropped.
  touchHandler->onTouchBegan([self](int id, Vec2 p) {
    if (LanzarHueso* bone = self.get()) bone->ontouchBegan(id, p);
  });
  touchHandler->onTouchMoved([self](int id, Vec2 p) {
    if (LanzarHueso* bone = self.get()) bone->ontouchMoved(id, p);
  });
  touchHandler->onTouchEnded([self](int id, Vec2 p) {
    if (LanzarHueso* bone = self.get()) bone->ontouchEnded(id, p);
  });
}

void LanzarHueso::ontouchBegan(int, Vec2 point) {
  // Both flags are needed: Lanzado blocks a second throw in flight, and since discard() clears it
  // again, Desactivado keeps a falling bone from being thrown.
  if (Lanzado || Desactivado) return;
  Vec2 bone = transform().position().xy();
  Collider* at = Physics2D::overlapPoint(point);
  touchOn = at;
  bool onBone = at && at->object().compareTag("Hueso");
  if (onBone) {
    Random& random = world().random();
    Direction = {random.range(-1.5f, 1.5f), random.range(-1.75f, -1.25f)};
  } else {
    // Points from the finger to the bone, the reverse of the throw; the force below negates it.
    // Returning early leaves Lanzado false, so a later touch can still throw this bone.
    Direction = bone - point;
    // A touch below the bone does not throw it.
    if (Tools::AngleBetweenVector2(bone, point) < 0) return;
  }
  if (Object* stars = prefabStars.get()) {
    // The trail's angle follows the sideways position of the touch: x = 2 gives 2 * -10 - 96 =
    // -116 degrees.
    Object* trail = instantiate(*stars, transform().position(), point.x * -10 - 96, holder());
    trail->setActive(true);
    starParticles = trail;
  }
  // With the bone at (0, -4) and a touch at (1, 2), Direction is (-1, -6) and the force (100,
  // 600), towards the finger and stronger the farther away it is. A tap on a bone gives an upward
  // force of 125 to 175.
  if (Body2D* body = rigidbody2D.get()) body->addForce(-Direction * THROW_FORCE);
  contandoTimepo = true;
  Lanzado = true;
  onBoneThrow();
}

void LanzarHueso::ontouchMoved(int, Vec2) {}

void LanzarHueso::ontouchEnded(int, Vec2) {}

// Picks the parent for the trail: the spawner's tagged holder, else the spawner's own object, else
// the bone's parent. The first two match SpawnHuesos::holder(), so a living trail counts as a
// child there and holds back the automatic next bone.
Object* LanzarHueso::holder() const {
  if (SpawnHuesos* spawner = spawnHuesos.get()) {
    if (Object* h = spawner->spawnHuesos.get()) return h;
    return &spawner->object();
  }
  return object().parent();
}

void LanzarHueso::onUpdate() {
  const float dt = world().time().deltaTime;
  if (Object* trail = starParticles.get()) {
    trail->transform().setPosition(transform().position());
    if (trail->transform().position().y < kTrailFloor) {
      trail->destroy();
      starParticles.reset();
    }
  }
  // The time is tested before this frame's dt is added, so the discard comes on the update after
  // the sum passes kFlightTime. discard() zeroes the timer and stops the count, so this block runs
  // once per flight.
  if (TiempoAfuera > kFlightTime) {
    // Asked for directly, because the trail may still sit in the holder and
    // SpawnHuesos::onUpdate() waits for an empty one. After a hit there is no such call, and the
    // next bone waits for the holder to empty.
    if (SpawnHuesos* spawner = spawnHuesos.get()) spawner->SpawnHueso();
    discard();
    turnTrail(kHitTurn, kHitTurnTime);
    if (auto* circle = object().getComponent<CircleCollider2D>()) circle->setEnabled(false);
  }
  if (contandoTimepo) TiempoAfuera += dt;
  if (Lanzado) {
    Vec3 angles = transform().localEulerAnglesUnwrapped();
    // At dt = 0.02 the bone turns 1000 * 0.02 = 20 degrees per update.
    transform().setLocalEulerAngles({angles.x, angles.y, angles.z + kSpin * dt});
  }
  if (transform().position().y < kBoneFloor) object().destroy();
}

void LanzarHueso::discard() {
  contandoTimepo = false;
  TiempoAfuera = 0;
  // Leaving the holder for the bin also stops the bone from counting as a child that SpawnHuesos
  // waits for.
  if (Object* bin = Basura.get())
    object().setParent(bin);
  else
    object().destroy();  // nowhere to fall: gone at once
  if (Body2D* body = rigidbody2D.get()) body->gravityScale = kDiscardGravity;
  Desactivado = true;
  Lanzado = false;
  toco = false;
}

// An earlier turn is killed first so that two tweens never drive the same rotation. The completion
// callback goes through a handle because onUpdate() may destroy the trail before the turn ends.
void LanzarHueso::turnTrail(float degrees, float seconds) {
  Object* trail = starParticles.get();
  if (!trail) return;
  trail->setActive(false);
  Tween::killTweensOf(trail->transform());
  Handle<Object> shown(trail);
  Tween::rotateTo(trail->transform(), {0, 0, degrees}, seconds).onComplete([shown] {
    if (Object* t = shown.get()) t->setActive(true);
  });
}

void LanzarHueso::onTriggerEnter(Collider& other) {
  // discard() clears toco, so a bone that overlaps several items ends its flight on the first one.
  if (!toco || !other.object().compareTag("Bubble")) return;
  turnTrail(kHitTurn, kHitTurnTime);
  discard();
}

// Runs on each collision, flying or discarded, and does nothing without a trail. The angle depends
// on where the bone is: at x = 2 it is 2 * 15 - 96 = -66 degrees.
void LanzarHueso::onCollisionEnter(const Collision&) { turnTrail(transform().position().x * 15 - 96, kWallTurnTime); }

}  // namespace vb
