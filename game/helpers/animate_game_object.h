#pragma once
// One canned tween of a scene object, set in the scene: a back-and-forth
// transition, a rotation or a scale, with ease, delay and loops. Minigames pause
// an object's idle motion while it is held and play it again on release.
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace vb {

class AnimateGameObject : public Component {
  VB_COMPONENT(AnimateGameObject, Component)
 public:
  enum class TypeAnimation { Transition, Rotation, Scale };
  enum class OrientationType { X, Y };

  // Kind of motion.
  TypeAnimation typeAnimation = TypeAnimation::Transition;
  // Easing curve.
  Ease ease = Ease::Default;
  // Tween length and start delay (used when > 0), seconds.
  float duration = 0;
  float delay = 0;
  // Start at once; otherwise the tween waits paused for Play().
  bool playInit = true;
  // Loop the tween; loop without end.
  bool repeat = false;
  bool infinite = false;
  // Loop count when repeating and not infinite.
  int loops = 2;
  // How loops repeat.
  LoopType loopType = LoopType::Restart;
  // Start towards the negative side (transition and rotation).
  bool invertedInit = false;
  // Axis of a transition.
  OrientationType transitionOrientation = OrientationType::X;
  // Full travel of a transition (world units, or the parent's with localAnimation).
  float transitionRange = 0;
  // Target uniform scale.
  float scale = 1.5f;
  // Target angle about z, degrees, added to the rest angle.
  float rotationRange = 0;
  // How the rotation travels.
  RotateMode rotateMode = RotateMode::Fast;
  // Move and turn in the parent's space instead of world space.
  bool localAnimation = false;

  // The current tween.
  Tween tweener;

  // Restarts the tween from the beginning, delay included, and keeps it after it ends.
  void Play();
  // Holds the tween where it is.
  void Pause();

 protected:
  void onEnable() override;

 private:
  void startAnimation();
  void setCofig(Tween& tween);
  Tween moveAxis(float to, float seconds);
  float axisValue() const;
  bool initialised_ = false;
};

}  // namespace vb
