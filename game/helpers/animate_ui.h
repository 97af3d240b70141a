#pragma once
// One canned tween of a UI element, set in the scene: an entrance from a screen
// edge, a back-and-forth transition, a rotation or a scale, with ease, delay and
// loops. A one-shot motion plays again each time the element is shown again.
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace vb {

class AnimateUI : public Component {
  VB_COMPONENT(AnimateUI, Component)
 public:
  enum class TypeAnimation { Entrance, Transition, Rotation, Scale };
  enum class EntranceDirection { Top, Right, Bottom, Left };
  enum class EntranceOrientation { In, Out };
  enum class OrientationType { X, Y };

  // Kind of motion.
  TypeAnimation typeAnimation = TypeAnimation::Entrance;
  // Easing curve.
  Ease ease = Ease::Default;
  // Tween length and start delay (used when > 0), seconds.
  float duration = 0;
  float delay = 0;
  // Start at once; otherwise the tween waits paused for play().
  bool playInit = false;
  // Loop the tween; loop without end.
  bool repeat = false;
  bool infinite = false;
  // Loop count when repeating and not infinite.
  int loops = 2;
  // How loops repeat.
  LoopType loopType = LoopType::Restart;
  // Start the transition towards the negative side.
  bool invertedInit = false;
  // Screen edge of an entrance, and whether the element comes in from it or leaves to it.
  EntranceDirection entranceDirection = EntranceDirection::Top;
  EntranceOrientation entranceOrientation = EntranceOrientation::In;
  // Axis of a transition.
  OrientationType transitionOrientation = OrientationType::X;
  // Full travel of a transition, in the parent's units.
  float transitionRange = 0;
  // Mirror the element at each end of a transition.
  bool transitionBackEffect = false;
  // Target uniform scale.
  float scale = 1.5f;
  // Target angle about z, degrees, added to the rest angle.
  float rotationRange = 0;
  // How the rotation travels.
  RotateMode rotateMode = RotateMode::Fast;

  // The current tween.
  Tween tweener;
  // A one-shot tween completed: play it again when the element is shown again.
  bool runAgain = false;

  // Restarts the tween from the beginning, delay included, and keeps it after it ends.
  void play();
  // Holds the tween where it is.
  void stop();

 protected:
  void onEnable() override;

 private:
  void startAnimation();
  void setCofig(Tween& tween);
  void mirror();
  bool initialised_ = false;
};

}  // namespace vb
