#pragma once
// Lets a frame-state animator drive a skeleton: whenever the animator's layer
// enters a state (or plays it again from its start), the skeleton plays the
// animation of the same name on track 0, looping until the next state.
#include <string>

#include "engine/core/world.h"

namespace vb {

class Animator;
class SkeletonAnimation;

class AnimatorSkeletonSync : public Component {
  VB_COMPONENT(AnimatorSkeletonSync, Component)
 public:
  // The animator followed; the one on this object when not set.
  Handle<Animator> animator;
  // The skeleton driven; the first in this object's children when not set.
  Handle<SkeletonAnimation> skeleton;
  // The animator layer followed.
  std::string layer = "Default";

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  std::string state_;
  float lastTime_ = 0;
};

}  // namespace vb
