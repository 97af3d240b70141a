/*
 * Slides a panel in from one screen edge and out to another, with an optional sound for each. The
 * first enable remembers the resting place, adds the audio sources and calls show(). hide() slides
 * the panel out and ends in forceHide(), which notifies listeners, deactivates the object and puts
 * it back in place. A finished entrance or a forceHide() sets runAgain, which makes the next
 * enable show the panel again.
 */
#include "game/helpers/modal_animation.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/render/screen.h"
#include "engine/tween/tween_fields.h"

VB_ENUM_NAMES(vb::ModalAnimation::AnimationDirection, "Top", "Right", "Bottom", "Left");

namespace vb {

VB_REFLECT(ModalAnimation) {
  r.field("delay", &ModalAnimation::delay)
      .field("enterEase", &ModalAnimation::enterEase)
      .field("enterDirection", &ModalAnimation::enterDirection)
      .field("exitDirection", &ModalAnimation::exitDirection)
      .field("enterDuration", &ModalAnimation::enterDuration)
      .field("exitDuration", &ModalAnimation::exitDuration)
      .field("enterSound", &ModalAnimation::enterSound)
      .field("exitSound", &ModalAnimation::exitSound)
      .field("onCompleteExit", &ModalAnimation::onCompleteExit)
      .method("show", &ModalAnimation::show)
      .method("hide", &ModalAnimation::hide)
      .method("forceHide", &ModalAnimation::forceHide);
}

void ModalAnimation::onEnable() {
  if (!initialised_) {
    initialised_ = true;
    // This must be read before show() moves the panel, since both slides use it as the resting
    // place.
    transformPositionOrigin = transform().position().xy();
    auto addSource = [this](const AudioClipRef& clip) -> AudioSource* {
      // A missing clip leaves the pointer null, which show() and hide() check before playing.
      if (!clip) return nullptr;
      auto* source = object().addComponent<AudioSource>();
      source->clip = clip;
      // The sounds are started by show() and hide(), not by the object being shown.
      source->playOnShow = false;
      return source;
    };
    enterAudio = addSource(enterSound);
    exitAudio = addSource(exitSound);
    show();
  } else if (runAgain) {
    runAgain = false;
    show();
  }
}

// The point is one screen size from where the panel is now: with a width of 1920 and x at 960,
// Left gives -960.
Vec3 ModalAnimation::edgePoint(AnimationDirection direction) const {
  Vec3 e = transform().position();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  switch (direction) {
    case AnimationDirection::Top:
      e.y += h;
      break;
    case AnimationDirection::Right:
      e.x += w;
      break;
    case AnimationDirection::Bottom:
      e.y -= h;
      break;
    case AnimationDirection::Left:
      e.x -= w;
      break;
  }
  return e;
}

void ModalAnimation::show() {
  // An earlier slide may still be running and would move the same transform.
  tweener.kill();
  Transform& t = transform();
  const float z = t.position().z;
  t.setPosition(edgePoint(enterDirection));
  tweener = Tween::moveTo(t, Vec3{transformPositionOrigin, z}, enterDuration).ease(enterEase);
  if (delay > 0) tweener.delay(delay);
  Handle<ModalAnimation> self(this);
  tweener.onComplete([self] {
    if (ModalAnimation* me = self.get()) me->runAgain = true;
  });
  if (enterAudio) enterAudio->play();
}

void ModalAnimation::hide() {
  tweener.kill();
  Transform& t = transform();
  const Vec3 edge = edgePoint(exitDirection);
  if (exitAudio) exitAudio->play();
  t.setPosition(Vec3{transformPositionOrigin, t.position().z});
  tweener = Tween::moveTo(t, edge, exitDuration).ease(Ease::InFlash);
  Handle<ModalAnimation> self(this);
  tweener.onComplete([self] {
    if (ModalAnimation* me = self.get()) me->forceHide();
  });
}

void ModalAnimation::forceHide() {
  tweener.kill();
  runAgain = true;
  // Listeners run while the object is still active, and runAgain is already set for the next
  // enable.
  onCompleteExit.invoke();
  object().setActive(false);
  Transform& t = transform();
  // The next show() measures its edge from the current position. Left at -960 after an exit to the
  // left, a panel entering from the left would start at -2880 instead of -960.
  t.setPosition(Vec3{transformPositionOrigin, t.position().z});
}

}  // namespace vb
