/*
 * Plays one configurable tween on its object: a swing along an axis, a turn or a scaling. The
 * first enabling builds it from the reflected fields and keeps it in tweener, which Play and Pause
 * then control. A transition takes two tweens in a row, the second created when the first
 * completes.
 */
#include "game/helpers/animate_game_object.h"

#include "engine/tween/tween_fields.h"

VB_ENUM_NAMES(vb::AnimateGameObject::TypeAnimation, "Transition", "Rotation", "Scale");
VB_ENUM_NAMES(vb::AnimateGameObject::OrientationType, "X", "Y");

namespace vb {

VB_REFLECT(AnimateGameObject) {
  r.field("typeAnimation", &AnimateGameObject::typeAnimation)
      .field("ease", &AnimateGameObject::ease)
      .field("duration", &AnimateGameObject::duration)
      .field("delay", &AnimateGameObject::delay)
      .field("playInit", &AnimateGameObject::playInit)
      .field("repeat", &AnimateGameObject::repeat)
      .field("infinite", &AnimateGameObject::infinite)
      .field("loops", &AnimateGameObject::loops)
      .field("loopType", &AnimateGameObject::loopType)
      .field("invertedInit", &AnimateGameObject::invertedInit)
      .field("transitionOrientation", &AnimateGameObject::transitionOrientation)
      .field("transitionRange", &AnimateGameObject::transitionRange)
      .field("scale", &AnimateGameObject::scale)
      .field("rotationRange", &AnimateGameObject::rotationRange)
      .field("rotateMode", &AnimateGameObject::rotateMode)
      .field("localAnimation", &AnimateGameObject::localAnimation)
      .method("Play", &AnimateGameObject::Play)
      .method("Pause", &AnimateGameObject::Pause);
}

// Only the first enabling starts the animation; the targets are computed from the current pose, so
// a second start would build on a pose already moved.
void AnimateGameObject::onEnable() {
  if (initialised_) return;
  initialised_ = true;
  startAnimation();
}

// Applies the shared settings to a tween just created. With playInit off it is left paused until
// Play.
void AnimateGameObject::setCofig(Tween& tween) {
  tween.ease(ease);
  if (repeat) tween.loops(infinite ? kInfiniteLoops : loops, loopType);
  if (delay > 0) tween.delay(delay);
  // The id comes from the object's name, so objects of the same name share it.
  tween.id("general_" + object().name());
  if (!playInit) tween.pause();
}

// Reads the same axis and space that moveAxis writes; the two must agree, since the targets are
// this value plus an offset.
float AnimateGameObject::axisValue() const {
  Vec3 p = localAnimation ? transform().localPosition() : transform().position();
  return transitionOrientation == OrientationType::X ? p.x : p.y;
}

Tween AnimateGameObject::moveAxis(float to, float seconds) {
  Transform& t = transform();
  bool onX = transitionOrientation == OrientationType::X;
  if (localAnimation) return onX ? Tween::localMoveXTo(t, to, seconds) : Tween::localMoveYTo(t, to, seconds);
  return onX ? Tween::moveXTo(t, to, seconds) : Tween::moveYTo(t, to, seconds);
}

void AnimateGameObject::startAnimation() {
  Transform& t = transform();
  const float s = invertedInit ? -1.0f : 1.0f;
  switch (typeAnimation) {
    case TypeAnimation::Transition: {
      // The start is the middle of the swing: from 0 with a range of 4, this leg goes to 2 in half
      // the duration, and the next from 2 to -2 in the full one. invertedInit mirrors both.
      tweener = moveAxis(axisValue() + transitionRange * 0.5f * s, duration / 2);
      tweener.ease(ease);
      // The callback may run after the component is gone, so it holds a handle and checks it
      // instead of capturing this.
      Handle<AnimateGameObject> self(this);
      tweener.onComplete([self, s] {
        AnimateGameObject* me = self.get();
        if (!me) return;
        // The position is read again here, at the end of the first leg, so the full range is
        // measured from the edge.
        me->tweener = me->moveAxis(me->axisValue() - me->transitionRange * s, me->duration);
        me->setCofig(me->tweener);
      });
      break;
    }
    case TypeAnimation::Rotation: {
      // The turn is relative to the current z: 30 with a range of 90 ends at 120, or at -60 when
      // inverted. The x and y angles go to 0.
      float z = (localAnimation ? t.localEulerAngles().z : t.eulerAngles().z) + rotationRange * s;
      tweener = localAnimation ? Tween::localRotateTo(t, {0, 0, z}, duration, rotateMode)
                               : Tween::rotateTo(t, {0, 0, z}, duration, rotateMode);
      setCofig(tweener);
      break;
    }
    case TypeAnimation::Scale:
      tweener = Tween::scaleTo(t, scale, duration);
      setCofig(tweener);
      break;
  }
}

// Acts on the tween held at the moment: in a transition, the opening leg until it completes, then
// the full swing.
void AnimateGameObject::Play() {
  tweener.autoKill(false);
  tweener.restart(true);
}

void AnimateGameObject::Pause() { tweener.pause(); }

}  // namespace vb
