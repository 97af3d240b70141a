/*
 * Turns touches into shots, pops and a finger trail. touchBegan() decides whether the touch holds
 * the gun, and isTouchingGun then steers the rest: while it is set, onUpdate() fires at intervals
 * and touchMoved() does nothing; otherwise touchMoved() drags the trail and pops bubbles.
 * touchEnded() closes the hold and may fire a last shot. Finger ids are ignored, so all touches
 * share this one state.
 */
#include "game/minigames/bubbleshooter/game_controller_bubble_shooter.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/input/touch_handler.h"
#include "game/minigames/bubbleshooter/bubble.h"
#include "game/minigames/catchingpug/spawn_objects.h"

namespace vb {

VB_REFLECT(GameControllerBubbleShooter) {
  r.field("duck", &GameControllerBubbleShooter::duck)
      .field("rastro", &GameControllerBubbleShooter::rastro)
      .field("timeOfTap", &GameControllerBubbleShooter::timeOfTap)
      .field("gunCollider", &GameControllerBubbleShooter::gunCollider)
      .field("spawner", &GameControllerBubbleShooter::spawner)
      .field("bubblesParent", &GameControllerBubbleShooter::bubblesParent)
      .field("gunSpine", &GameControllerBubbleShooter::gunSpine)
      .field("backgroundMusic", &GameControllerBubbleShooter::backgroundMusic)
      .method("duckAnimation", &GameControllerBubbleShooter::duckAnimation)
      .method("cuackAnimation", &GameControllerBubbleShooter::cuackAnimation);
}

namespace {
constexpr float kGunGrowth = 0.1f;     // added to the gun's x and y scale while held
constexpr float kGunTweenTime = 0.5f;  // seconds
constexpr float kQuackTime = 0.5f;     // seconds of "pressed"
}  // namespace

void GameControllerBubbleShooter::onCreate() {
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    touchHandler = handler;
    handler->touchBegan.add(this, &GameControllerBubbleShooter::touchBegan);
    handler->touchMoved.add(this, &GameControllerBubbleShooter::touchMoved);
    handler->touchEnded.add(this, &GameControllerBubbleShooter::touchEnded);
    handler->SetActive(true);
  }
  require(gunCollider, "gunCollider");
  require(spawner, "spawner");
  require(bubblesParent, "bubblesParent");
  // Remembered as the base for scaling: Init() and touchEnded() return to it, and touchBegan()
  // grows from it.
  if (SkeletonAnimation* gun = require(gunSpine, "gunSpine")) gunStartScale = gun->transform().localScale();
}

void GameControllerBubbleShooter::Init() {
  showMinigame();
  isTouchingGun = false;
  timeTouchingElapsed = 0;
  if (SkeletonAnimation* gun = gunSpine.get()) {
    // A scale tween left from an earlier hold would go on overwriting the start scale set on the
    // next line.
    Tween::killTweensOf(gun->transform());
    gun->transform().setLocalScale(gunStartScale);
    gun->setAnimation(0, "idle", true);
  }
  if (SkeletonAnimation* d = duck.get()) d->setAnimation(0, "idle", true);
  if (ParticleSystem* trail = rastro.get()) trail->object().setActive(false);
  if (AudioSource* music = backgroundMusic.get()) music->play();
}

void GameControllerBubbleShooter::Exit() {
  if (Object* holder = bubblesParent.get())
    for (const auto& bubble : holder->children()) bubble->destroy();
  // Ends a hold still in progress; otherwise onUpdate() would go on shooting into the emptied
  // holder.
  isTouchingGun = false;
  hideMinigame();
  if (AudioSource* music = backgroundMusic.get()) music->stop();
}

// Kills the running tween first, so a quick press and release does not leave growing and shrinking
// tweens fighting over the scale.
void GameControllerBubbleShooter::scaleGun(Vec3 to) {
  if (SkeletonAnimation* gun = gunSpine.get()) {
    Tween::killTweensOf(gun->transform());
    Tween::scaleTo(gun->transform(), to, kGunTweenTime);
  }
}

void GameControllerBubbleShooter::touchBegan(int, Vec2 point) {
  touchOn = true;
  if (ParticleSystem* trail = rastro.get()) {
    Object& o = trail->object();
    // The trail is moved while inactive, so the jump from its old place to the new touch happens
    // with it switched off.
    o.setActive(false);
    o.transform().setPosition({point.x, point.y, o.transform().position().z});
    o.setActive(true);
  }
  BoxCollider2D* gun = gunCollider.get();
  // A touch beside the gun has already placed the trail and needs nothing more; its moves are
  // handled by touchMoved().
  if (!gun || !gun->containsPoint(point)) return;
  isTouchingGun = true;
  timeTouchingElapsed = 0;
  // Computed from the start scale, not the current one, so repeated touches do not add up: a start
  // scale of 1 always grows to 1.1.
  scaleGun({gunStartScale.x + kGunGrowth, gunStartScale.y + kGunGrowth, gunStartScale.z});
  if (SkeletonAnimation* g = gunSpine.get()) g->setAnimation(0, "accion", true);
}

void GameControllerBubbleShooter::touchMoved(int, Vec2 point) {
  // A touch that began on the gun keeps it until release, even if the finger slides off, and pops
  // no bubbles on the way.
  if (isTouchingGun) return;
  if (ParticleSystem* trail = rastro.get()) {
    Transform& t = trail->transform();
    t.setPosition({point.x, point.y, t.position().z});
  }
  Collider* hit = Physics2D::overlapPoint(point);
  if (!hit || !hit->object().compareTag(kBubbleTag)) return;
  // Called on each move across the bubble; Bubble::explosion() ignores the calls once the bubble
  // is popping.
  if (Bubble* bubble = hit->object().getComponent<Bubble>()) bubble->explosion();
}

void GameControllerBubbleShooter::touchEnded(int, Vec2) {
  touchOn = false;
  if (isTouchingGun) {
    scaleGun(gunStartScale);
    if (SkeletonAnimation* g = gunSpine.get()) g->setAnimation(0, "idle", true);
    // The timer restarts at each shot, so this also fires after a longer hold if the last shot was
    // less than timeOfTap ago. With 0.1, a 0.05 s tap shoots once, here.
    if (timeTouchingElapsed < timeOfTap) shoot();  // a quick tap always shoots one
  }
  isTouchingGun = false;
}

void GameControllerBubbleShooter::onUpdate() {
  if (!isTouchingGun) return;
  timeTouchingElapsed += world().time().deltaTime;
  // The surplus is dropped, not carried over. With timeOfTap 0.1 and frames of 0.04 s the timer
  // reads 0.04, 0.08, 0.12, so a bubble leaves on every third frame.
  if (timeTouchingElapsed > timeOfTap) {
    shoot();
    timeTouchingElapsed = 0;
  }
}

void GameControllerBubbleShooter::shoot() {
  if (SpawnObjects* gun = spawner.get()) gun->Spawn();
}

// Restarting matters for taps in quick succession: an older routine still waiting would switch the
// duck to "idle" in the middle of the new "pressed".
void GameControllerBubbleShooter::duckAnimation() { restartRoutine(cuackAnimation(), "cuackAnimation"); }

Routine GameControllerBubbleShooter::cuackAnimation() {
  if (SkeletonAnimation* d = duck.get()) d->setAnimation(0, "pressed", false);
  co_await wait(kQuackTime);
  // The handle is read again because the duck may have been destroyed during the wait.
  if (SkeletonAnimation* d = duck.get()) d->setAnimation(0, "idle", true);
}

}  // namespace vb
