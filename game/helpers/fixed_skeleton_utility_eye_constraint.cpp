/*
 * Shifts eye objects towards a target each time the skeleton has updated its bones. onCreate()
 * records the local rest places and their centre, which later steps measure from. Enabling
 * subscribes to the skeleton on this object or above it, and disabling unsubscribes. DoUpdate()
 * works out one offset from the common centre and applies it to each eye, so the eyes move in
 * parallel.
 */
#include "game/helpers/fixed_skeleton_utility_eye_constraint.h"

#include <limits>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(FixedSkeletonUtilityEyeConstraint) {
  r.field("eyes", &FixedSkeletonUtilityEyeConstraint::eyes)
      .field("radius", &FixedSkeletonUtilityEyeConstraint::radius)
      .field("speed", &FixedSkeletonUtilityEyeConstraint::speed)
      .field("target", &FixedSkeletonUtilityEyeConstraint::target)
      .field("targetPosition", &FixedSkeletonUtilityEyeConstraint::targetPosition);
}

void FixedSkeletonUtilityEyeConstraint::onCreate() {
  origins.clear();
  // The box starts inside out, so the first rest place sets both corners.
  Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec3 hi = -lo;
  for (const auto& eye : eyes) {
    // An empty slot still adds an entry, which keeps origins in step with the indices of eyes.
    Vec3 p = eye ? eye->transform().localPosition() : Vec3{};
    origins.push_back(p);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  centerPoint = origins.empty() ? Vec3{} : (lo + hi) * 0.5f;
}

void FixedSkeletonUtilityEyeConstraint::onEnable() {
  SkeletonAnimation* skeleton = object().getComponentInParent<SkeletonAnimation>();
  if (!skeleton) {
    Log::warning("FixedSkeletonUtilityEyeConstraint on '" + object().name() + "': no skeleton on it or above it");
    return;
  }
  skeleton_ = Handle<SkeletonAnimation>(skeleton);
  skeleton->onBonesUpdated.add(this, &FixedSkeletonUtilityEyeConstraint::bonesUpdated);
}

void FixedSkeletonUtilityEyeConstraint::onDisable() {
  // The skeleton may have been destroyed before this component is disabled, hence the check
  // through the handle.
  if (SkeletonAnimation* skeleton = skeleton_.get())
    skeleton->onBonesUpdated.remove(this, &FixedSkeletonUtilityEyeConstraint::bonesUpdated);
  skeleton_.reset();
}

void FixedSkeletonUtilityEyeConstraint::bonesUpdated(SkeletonAnimation&) { DoUpdate(); }

void FixedSkeletonUtilityEyeConstraint::DoUpdate() {
  if (Object* t = target.get()) targetPosition = t->transform().position();
  // The eyes' parent space: the rest positions and the centre are local to it.
  Object* first = eyes.empty() ? nullptr : eyes.front().get();
  // The first eye's parent serves as the space for all the eyes; without a parent, local positions
  // are taken as world positions.
  Object* parent = first ? first->parent() : nullptr;
  auto toWorld = [&](Vec3 local) { return parent ? parent->transform().transformPoint(local) : local; };
  Vec3 d = targetPosition - toWorld(centerPoint);
  d.z = 0;
  // Only longer offsets are cut to length 1, so near targets give a smaller shift. With radius
  // 0.5, a target 4 units away shifts the eyes by 0.5, and one 0.4 units away by 0.2.
  if (d.length() > 1) d = d / d.length();
  float step = speed * world().time().deltaTime;
  for (std::size_t i = 0; i < eyes.size() && i < origins.size(); ++i) {
    Object* eye = eyes[i].get();
    if (!eye) continue;
    Vec3 goal = toWorld(origins[i]) + d * radius;
    eye->transform().setPosition(moveTowards(eye->transform().position(), goal, step));
  }
}

}  // namespace vb
