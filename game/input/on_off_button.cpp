/*
 * Runs a two-state switch from touch reports, with tap() as the single flip for both directions.
 * onCreate() subscribes to touchHandler and onDestroy() takes the same three listeners off again.
 * In between, the handlers decide when to flip from two values: finger, the owner of the hold, and
 * isIn, the state after the last flip.
 */
#include "game/input/on_off_button.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/reflect_impl.h"
#include "game/input/touch_handler.h"

namespace vb {

VB_REFLECT(OnOffButton) {
  r.field("touchHandler", &OnOffButton::touchHandler)
      .field("onClip", &OnOffButton::onClip)
      .field("offClip", &OnOffButton::offClip)
      .method("tap", &OnOffButton::tap)
      .method("restart", &OnOffButton::restart);
}

void OnOffButton::onCreate() {
  onObject = object().child(1);
  offObject = object().child(0);
  audioSource = object().getComponent<AudioSource>();
  if (TouchHandler* th = touchHandler.get()) {
    th->touchBegan.add(this, &OnOffButton::onTouchBegan);
    th->touchMoved.add(this, &OnOffButton::onTouchMoved);
    th->touchEnded.add(this, &OnOffButton::onTouchEnded);
  }
}

void OnOffButton::onDestroy() {
  if (TouchHandler* th = touchHandler.get()) {
    th->touchBegan.remove(this, &OnOffButton::onTouchBegan);
    th->touchMoved.remove(this, &OnOffButton::onTouchMoved);
    th->touchEnded.remove(this, &OnOffButton::onTouchEnded);
  }
}

void OnOffButton::tap() {
  status = !status;
  if (Object* on = onObject.get()) on->setActive(status);
  if (Object* off = offObject.get()) off->setActive(!status);
  isIn = status;
  if (AudioSource* a = audioSource.get()) {
    const AudioClipRef& clip = status ? onClip : offClip;
    if (clip) a->playOneShot(clip);
  }
}

void OnOffButton::restart() {
  // Sets the off state directly instead of flipping, so it gives the same result from either state
  // and plays no sound.
  status = false;
  if (Object* on = onObject.get()) on->setActive(false);
  if (Object* off = offObject.get()) off->setActive(true);
  finger = -1;
  isIn = false;
}

bool OnOffButton::touchesSelf(Vec2 point) {
  Collider* hit = Physics2D::overlapPoint(point);
  touchOn = hit;
  // Matches by tag and name, not by identity, so a tagged collider on another object of the same
  // name also counts as this switch.
  return hit && hit->object().compareTag(kTag) && hit->object().name() == object().name();
}

void OnOffButton::onTouchBegan(int id, Vec2 point) {
  if (finger != -1) return;
  if (!touchesSelf(point)) return;
  tap();
  finger = id;
}

void OnOffButton::onTouchMoved(int id, Vec2 point) {
  Collider* hit = Physics2D::overlapPoint(point);
  touchOn = hit;
  if (hit && hit->object().getComponent<OnOffButton>() && hit->object().name() == object().name()) {
    // Needs the switch to be both off and unowned; otherwise a second finger sliding over a held
    // switch would flip it off.
    if (!isIn && finger == -1) {
      tap();
      finger = id;
    }
    return;
  }
  // Only the owner sliding off ends the hold; other fingers moving elsewhere leave the switch on.
  if (isIn && id == finger) {
    tap();
    finger = -1;
  }
}

void OnOffButton::onTouchEnded(int id, Vec2 point) {
  (void)id;
  if (!touchesSelf(point)) return;
  // tap() flips whatever state it finds, so isIn is tested to make sure that this flip goes
  // towards off.
  if (finger != -1 && isIn) {
    tap();
    finger = -1;
  }
}

}  // namespace vb
