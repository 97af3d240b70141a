/*
 * Compares the animator's state and time in each late update with those of the previous one, and
 * restarts the skeleton's animation when they show a new state or a replay.
 */
#include "game/minigames/unicornphoto/animator_skeleton_sync.h"

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(AnimatorSkeletonSync) {
  r.field("animator", &AnimatorSkeletonSync::animator)
      .field("skeleton", &AnimatorSkeletonSync::skeleton)
      .field("layer", &AnimatorSkeletonSync::layer);
}

void AnimatorSkeletonSync::onCreate() {
  if (!animator) animator = object().getComponent<Animator>();
  if (!skeleton) skeleton = object().getComponentInChildren<SkeletonAnimation>(true);
  if (!animator || !skeleton)
    Log::warning("AnimatorSkeletonSync '" + object().name() + "': needs an Animator and a SkeletonAnimation");
}

void AnimatorSkeletonSync::onLateUpdate() {
  Animator* states = animator.get();
  SkeletonAnimation* body = skeleton.get();
  if (!states || !body) return;
  const int index = states->layerIndex(layer);
  // An unknown layer name gives a negative index, and layer 0 is followed instead.
  const std::string state = states->currentState(index < 0 ? 0 : index);
  const float time = states->normalizedTime(index < 0 ? 0 : index);
  // A new state, or the same one played again from its start.
  if (!state.empty() && (state != state_ || time < lastTime_)) {
    if (body->hasAnimation(state)) body->setAnimation(0, state, true);
  }
  // Remembered even when the skeleton lacks that animation, so it is not looked up again every
  // frame.
  state_ = state;
  lastTime_ = time;
}

}  // namespace vb
