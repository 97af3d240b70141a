/*
 * Polls the collider once a frame and turns a press into a sound, a look and a delayed event.
 * onUpdate() sends the result to pressed() or released(), and pressed() starts the action()
 * routine, which raises onTouched after its waits. The static corrutineFinished is shared by every
 * ButtonWorld: while it is false, pressed() returns before doing anything.
 */
#include "game/input/button_world.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_field.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_raycast.h"

VB_ENUM_NAMES(vb::TypeButtonWorld, "None", "SpriteSwap", "ScaleAnimation", "SpineSkeleton");

namespace vb {

bool ButtonWorld::corrutineFinished = true;

VB_REFLECT(ButtonWorld) {
  r.field("buttonType", &ButtonWorld::buttonType)
      .field("scale", &ButtonWorld::scale)
      .field("time", &ButtonWorld::time)
      .field("pressedSprite", &ButtonWorld::pressedSprite)
      .field("onTouched", &ButtonWorld::onTouched)
      .method("action", &ButtonWorld::action);
}

namespace {
void playSkeleton(Object& o, const char* name) {
  if (auto* skeleton = o.getComponent<SkeletonAnimation>()) skeleton->setAnimation(0, name, skeleton->loop);
}

// Gives the shared lock back when the press sequence ends, however it ends:
// run out, stopped, or cut short by hiding the button.
struct LockRelease {
  // True just for the skeleton type, so a button of another type whose routine ends during a
  // skeleton press does not free a lock it never took.
  bool owns;
  ~LockRelease() {
    if (owns) ButtonWorld::corrutineFinished = true;
  }
};
}  // namespace

void ButtonWorld::onStart() {
  spriteRenderer = object().getComponent<SpriteRenderer>();
  if (SpriteRenderer* sr = spriteRenderer.get()) normalSprite = sr->sprite;
  Audio = object().getComponent<AudioSource>();
  originalScale = transform().localScale();
}

void ButtonWorld::onUpdate() {
  switch (press_.poll(object())) {
    case ColliderPress::Change::Pressed:
      pressed();
      break;
    case ColliderPress::Change::Released:
      released();
      break;
    case ColliderPress::Change::None:
      break;
  }
}

void ButtonWorld::pressed() {
  if (!corrutineFinished || isPointerOverUI(world())) return;
  if (AudioSource* a = Audio.get()) a->play();
  Transform& t = transform();
  if (buttonType == TypeButtonWorld::ScaleAnimation) {
    // Stops a running pulse and goes back to the resting scale, so a quick second press does not
    // grow from a half-finished one. Two yoyo legs of 0.25 s make a pulse of 0.5 s.
    Tween::killTweensOf(t);
    t.setLocalScale(originalScale);
    Tween::scaleTo(t, scale, kPulseLeg).ease(Ease::InOutSine).loops(2, LoopType::Yoyo);
  } else if (buttonType == TypeButtonWorld::SpineSkeleton) {
    Tween::killTweensOf(t);
    playSkeleton(object(), "button");
    // With the default time of 0.5 s and a settle of 0.2 s, presses stay ignored for about 0.7 s.
    corrutineFinished = false;
  }
  if (pressedSprite)
    if (SpriteRenderer* sr = spriteRenderer.get()) sr->sprite = pressedSprite;
  startRoutine(action(), "action");
}

void ButtonWorld::released() {
  if (!pressedSprite) return;
  if (SpriteRenderer* sr = spriteRenderer.get()) sr->sprite = normalSprite;
}

Routine ButtonWorld::action() {
  LockRelease lock{buttonType == TypeButtonWorld::SpineSkeleton};
  co_await wait(time);
  if (buttonType == TypeButtonWorld::SpineSkeleton) {
    playSkeleton(object(), "idle");
    co_await wait(kSkeletonSettle);
    // Released before the event, so listeners of onTouched already find the buttons unlocked; the
    // destructor of lock would do it only after they had run.
    corrutineFinished = true;
  }
  onTouched.invoke();
}

}  // namespace vb
