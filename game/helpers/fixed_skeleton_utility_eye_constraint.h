#pragma once
// Makes the eye bones of a skeletal character look at a target: on every skeleton
// update each eye object moves from its rest place towards the target by up to
// `radius`. The eye objects are bone objects (SkeletonBone) that override their bones.
#include <vector>

#include "engine/core/world.h"

namespace vb {

class SkeletonAnimation;

class FixedSkeletonUtilityEyeConstraint : public Component {
  VB_COMPONENT(FixedSkeletonUtilityEyeConstraint, Component)
 public:
  // The eye bone objects.
  std::vector<Handle<Object>> eyes;
  // How far an eye moves from its rest place, in its parent's units.
  float radius = 0.5f;
  // Most an eye moves per second, in its parent's units.
  float speed = 10;
  // What the eyes look at (none: the last targetPosition).
  Handle<Object> target;
  // The last target position (world units).
  Vec3 targetPosition;
  // Each eye's local rest position.
  std::vector<Vec3> origins;
  // Centre of the box around the rest positions (local).
  Vec3 centerPoint;

  // Moves the eyes one step; the skeleton calls it on every update.
  void DoUpdate();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void bonesUpdated(SkeletonAnimation& skeleton);
  Handle<SkeletonAnimation> skeleton_;
};

}  // namespace vb
