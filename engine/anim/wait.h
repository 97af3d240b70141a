#pragma once
// Waiting in a routine for a skeletal animation:
//
//   turtle->setAnimation(0, "confused", false);
//   co_await untilComplete(*turtle);
//   turtle->setAnimation(0, "idle", true);
#include "engine/anim/skeleton_animation.h"
#include "engine/core/handle.h"
#include "engine/sched/routine.h"

namespace vb {

// Resumes in the first frame after the skeleton raises its next completion (of
// any track), or once the skeleton is destroyed.
inline WaitAwaiter untilComplete(SkeletonAnimation& skeleton) {
  Handle<SkeletonAnimation> h(&skeleton);
  std::uint64_t seen = skeleton.completionCount();
  return until([h, seen] { return !h || h->completionCount() > seen; });
}

}  // namespace vb
