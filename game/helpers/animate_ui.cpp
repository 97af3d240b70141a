/*
 * Builds a single tween from the fields set in the scene and keeps it in tweener, where play() and
 * stop() act on it. The first enable calls startAnimation(), which chooses the motion and hands
 * the tween to setCofig() for ease, loops, delay and the paused start. Without repeat, completion
 * sets runAgain, and the next enable builds the tween afresh. A transition chains two tweens, a
 * lead-in to one side and then the full swing, and only the swing goes through setCofig().
 */
#include "game/helpers/animate_ui.h"

#include "engine/render/screen.h"
#include "engine/tween/tween_fields.h"

VB_ENUM_NAMES(vb::AnimateUI::TypeAnimation, "Entrance", "Transition", "Rotation", "Scale");
VB_ENUM_NAMES(vb::AnimateUI::EntranceDirection, "Top", "Right", "Bottom", "Left");
VB_ENUM_NAMES(vb::AnimateUI::EntranceOrientation, "In", "Out");
VB_ENUM_NAMES(vb::AnimateUI::OrientationType, "X", "Y");

namespace vb {

VB_REFLECT(AnimateUI) {
  r.field("typeAnimation", &AnimateUI::typeAnimation)
      .field("ease", &AnimateUI::ease)
      .field("duration", &AnimateUI::duration)
      .field("delay", &AnimateUI::delay)
      .field("playInit", &AnimateUI::playInit)
      .field("repeat", &AnimateUI::repeat)
      .field("infinite", &AnimateUI::infinite)
      .field("loops", &AnimateUI::loops)
      .field("loopType", &AnimateUI::loopType)
      .field("invertedInit", &AnimateUI::invertedInit)
      .field("entranceDirection", &AnimateUI::entranceDirection)
      .field("entranceOrientation", &AnimateUI::entranceOrientation)
      .field("transitionOrientation", &AnimateUI::transitionOrientation)
      .field("transitionRange", &AnimateUI::transitionRange)
      .field("transitionBackEffect", &AnimateUI::transitionBackEffect)
      .field("scale", &AnimateUI::scale)
      .field("rotationRange", &AnimateUI::rotationRange)
      .field("rotateMode", &AnimateUI::rotateMode)
      .method("play", &AnimateUI::play)
      .method("stop", &AnimateUI::stop);
}

void AnimateUI::onEnable() {
  // The tween is built on the first enable even when playInit is false; it then exists but waits
  // paused, so play() has something to restart.
  if (!initialised_) {
    initialised_ = true;
    startAnimation();
  } else if (runAgain) {
    runAgain = false;
    startAnimation();
  }
}

void AnimateUI::setCofig(Tween& tween) {
  tween.ease(ease);
  if (repeat) {
    tween.loops(infinite ? kInfiniteLoops : loops, loopType);
  } else {
    // The tween may outlive this component, so the callback holds a handle and does nothing once
    // the component is gone.
    Handle<AnimateUI> self(this);
    tween.onComplete([self] {
      if (AnimateUI* me = self.get()) me->runAgain = true;
    });
  }
  if (delay > 0) tween.delay(delay);
  // Elements whose objects have the same name share this id.
  tween.id("general_ui_" + object().name());
  if (!playInit) tween.pause();
}

// Flips about the axis across the travel: y for sideways motion, x for vertical. The angle toggles
// between 0 and 180, and a start angle other than 0, say 30, goes to 0 first.
void AnimateUI::mirror() {
  if (!transitionBackEffect) return;
  Vec3 e = transform().localEulerAngles();
  if (transitionOrientation == OrientationType::X)
    e.y = e.y == 0 ? 180.0f : 0.0f;
  else
    e.x = e.x == 0 ? 180.0f : 0.0f;
  transform().setLocalEulerAngles(e);
}

void AnimateUI::startAnimation() {
  tweener.kill();  // a replay replaces the finished one-shot
  Transform& t = transform();
  const Vec3 p = t.position();
  const Vec3 l = t.localPosition();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  switch (typeAnimation) {
    // The far point lies one whole screen size from the current place. With a height of 1080 and y
    // at 500, Top gives 1580, so In runs from 1580 to 500 and Out from 500 to 1580.
    case TypeAnimation::Entrance: {
      Vec3 e = p;
      switch (entranceDirection) {
        case EntranceDirection::Top:
          e.y += h;
          break;
        case EntranceDirection::Right:
          e.x += w;
          break;
        case EntranceDirection::Bottom:
          e.y -= h;
          break;
        case EntranceDirection::Left:
          e.x -= w;
          break;
      }
      bool in = entranceOrientation == EntranceOrientation::In;
      // For In the element is put at the far point now, so it does not sit at its final place
      // during a delay or a paused start.
      t.setPosition(in ? e : p);
      tweener = Tween::moveTo(t, in ? p : e, duration);
      setCofig(tweener);
      break;
    }
    case TypeAnimation::Transition: {
      const float s = invertedInit ? -1.0f : 1.0f;
      const bool onX = transitionOrientation == OrientationType::X;
      // The element rests in the middle of its travel, so the lead-in covers half the range in
      // half the time. With x at 100, a range of 40 and no inversion it goes to 120, and the swing
      // then goes from 120 to 80.
      const float half = (onX ? l.x : l.y) + transitionRange * 0.5f * s;
      tweener = onX ? Tween::localMoveXTo(t, half, duration / 2) : Tween::localMoveYTo(t, half, duration / 2);
      tweener.ease(ease);
      Handle<AnimateUI> self(this);
      // The side and axis are captured, so the swing matches its lead-in even if those fields
      // change meanwhile; range and duration are read when the swing starts.
      tweener.onComplete([self, s, onX] {
        AnimateUI* me = self.get();
        if (!me) return;
        me->mirror();
        Transform& tr = me->transform();
        float c = onX ? tr.localPosition().x : tr.localPosition().y;
        float end = c - me->transitionRange * s;
        me->tweener = onX ? Tween::localMoveXTo(tr, end, me->duration) : Tween::localMoveYTo(tr, end, me->duration);
        me->tweener.onStepComplete([self] {
          if (AnimateUI* m = self.get()) m->mirror();
        });
        me->setCofig(me->tweener);
      });
      break;
    }
    case TypeAnimation::Rotation:
      tweener = Tween::localRotateTo(t, {0, 0, t.localEulerAngles().z + rotationRange}, duration, rotateMode);
      setCofig(tweener);
      break;
    case TypeAnimation::Scale:
      tweener = Tween::scaleTo(t, scale, duration);
      setCofig(tweener);
      break;
  }
}

void AnimateUI::play() {
  // Auto-kill must be off before the restart, or the tween would be gone after it ends and a later
  // play() would have nothing to restart.
  tweener.autoKill(false);
  tweener.restart(true);
}

void AnimateUI::stop() { tweener.pause(); }

}  // namespace vb
