/*
 * Runs a skeletal animation on a scene object. The skeleton is loaded on first need; start() then
 * builds the Skeleton and its AnimationState from the same data and applies the skin and animation
 * fields. Each update advances the tracks, writes the pose, raises completions, computes world
 * transforms, and lets bone objects and listeners adjust bones. Methods that need a skeleton go
 * through ensureSkeleton and do nothing, or return an empty result, when there is none.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>
#include <cstdint>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_bone.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/skin.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(SkeletonAnimation) {
  // The member skeletonFile is exposed under the name "skeleton". The cast on setSkin picks the
  // overload that takes a name.
  r.field("skeleton", &SkeletonAnimation::skeletonFile)
      .field("skin", &SkeletonAnimation::skin)
      .field("animation", &SkeletonAnimation::animation)
      .field("loop", &SkeletonAnimation::loop)
      .field("timeScale", &SkeletonAnimation::timeScale)
      .method("setSkin", static_cast<bool (SkeletonAnimation::*)(const std::string&)>(&SkeletonAnimation::setSkin))
      .method("setSlotsToSetupPose", &SkeletonAnimation::setSlotsToSetupPose);
}

// Defined here, where Skeleton and AnimationState are complete types, because the unique_ptr
// members need that to delete them.
SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

std::string SkeletonAnimation::describe() const {
  std::string file = data_ ? data_->file : skeletonFile;
  return "object '" + object().name() + "'" + (file.empty() ? std::string() : " (" + file + ")");
}

bool SkeletonAnimation::ensureSkeleton() {
  if (skeleton_) return true;
  if (triedLoad_) return false;
  // Set before the attempt, so a failed load is not repeated, with its log line, on every frame.
  // loadSkeleton and setSkeletonData do not look at this flag and can still supply data later.
  triedLoad_ = true;
  if (skeletonFile.empty()) {
    Log::warning(describe() + ": SkeletonAnimation has no skeleton file");
    return false;
  }
  auto data = SkeletonData::load(skeletonFile);
  if (!data) return false;
  start(std::move(data));
  return true;
}

// Replaces skeleton and tracks together, since both must refer to the same data. The setSkin and
// setAnimation calls below pass through ensureSkeleton, so skeleton_ has to exist before them.
void SkeletonAnimation::start(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  skeleton_ = std::make_unique<Skeleton>(data_);
  state_ = std::make_unique<AnimationState>(data_);
  triedLoad_ = true;
  // Raised before sortBoneObjects asks bone objects for their targets, as pointers to the old
  // bones are already stale.
  ++generation_;
  sortBoneObjects();
  if (!skin.empty()) setSkin(skin);
  if (!animation.empty()) setAnimation(0, animation, loop);
  // Poses the skeleton at once, without advancing time, so world transforms are valid before the
  // next late update.
  update(0);
}

bool SkeletonAnimation::loadSkeleton(const std::string& file) {
  skeletonFile = file;
  auto data = SkeletonData::load(file);
  // start() is not reached on failure, so a skeleton already in place keeps playing.
  if (!data) return false;
  start(std::move(data));
  return true;
}

void SkeletonAnimation::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
  if (!data) return;
  skeletonFile = data->file;
  start(std::move(data));
}

Skeleton* SkeletonAnimation::skeleton() { return ensureSkeleton() ? skeleton_.get() : nullptr; }
AnimationState* SkeletonAnimation::state() { return ensureSkeleton() ? state_.get() : nullptr; }
const SkeletonData* SkeletonAnimation::data() { return ensureSkeleton() ? data_.get() : nullptr; }

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loopIt) {
  if (!ensureSkeleton()) return false;
  const Animation* a = data_->findAnimation(name);
  // Both checks come before state_ is touched, so a refused call leaves the track as it was.
  if (!a || track < 0) {
    Log::warning(describe() + ": " +
                 (a ? "track " + std::to_string(track) + " is below 0" : "no animation '" + name + "'"));
    return false;
  }
  state_->setAnimation(track, *a, loopIt);
  return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loopIt, float delay) {
  if (!ensureSkeleton()) return false;
  const Animation* a = data_->findAnimation(name);
  if (!a || track < 0) {
    Log::warning(describe() + ": " +
                 (a ? "track " + std::to_string(track) + " is below 0" : "no animation '" + name + "'"));
    return false;
  }
  state_->addAnimation(track, *a, loopIt, delay);
  return true;
}

void SkeletonAnimation::clearTrack(int track) {
  if (ensureSkeleton()) state_->clearTrack(track);
}

void SkeletonAnimation::clearTracks() {
  if (ensureSkeleton()) state_->clearTracks();
}

std::string SkeletonAnimation::currentAnimation(int track) {
  if (!ensureSkeleton()) return {};
  const TrackEntry* e = state_->current(track);
  return e ? e->name() : std::string();
}

bool SkeletonAnimation::hasAnimation(const std::string& name) {
  return ensureSkeleton() && data_->findAnimation(name) != nullptr;
}

float SkeletonAnimation::animationDuration(const std::string& name) {
  if (!ensureSkeleton()) return 0;
  const Animation* a = data_->findAnimation(name);
  if (!a) {
    Log::warning(describe() + ": no animation '" + name + "'");
    return 0;
  }
  return a->duration;
}

bool SkeletonAnimation::setSkin(const std::string& name) {
  if (!ensureSkeleton()) return false;
  auto s = data_->findSkin(name);
  if (!s) {
    Log::warning(describe() + ": no skin '" + name + "'");
    return false;
  }
  // The skeleton looks up each slot's attachment name again in the new skin.
  skeleton_->setSkin(std::move(s));
  return true;
}

void SkeletonAnimation::setSkin(std::shared_ptr<const Skin> s) {
  if (ensureSkeleton()) skeleton_->setSkin(std::move(s));
}

std::shared_ptr<const Skin> SkeletonAnimation::currentSkin() { return ensureSkeleton() ? skeleton_->skin() : nullptr; }

std::shared_ptr<const Skin> SkeletonAnimation::findSkin(const std::string& name) {
  return ensureSkeleton() ? data_->findSkin(name) : nullptr;
}

void SkeletonAnimation::setSlotsToSetupPose() {
  if (ensureSkeleton()) skeleton_->setSlotsToSetupPose();
}

void SkeletonAnimation::setToSetupPose() {
  if (ensureSkeleton()) skeleton_->setToSetupPose();
}

// The order matters: local pose first, then world transforms, then overrides, then listeners, and
// Follow objects last.
void SkeletonAnimation::update(float dt) {
  if (!ensureSkeleton()) return;
  std::vector<Completion> completed;
  // With timeScale 0.5, a dt of 0.02 advances the tracks by 0.01 seconds. Completions are only
  // collected here and raised after the pose is applied, so listeners do not run inside the
  // state's own update.
  state_->update(dt * timeScale, completed);
  state_->apply(*skeleton_);
  if (!completed.empty()) {
    // A listener that sets or clears a track drops the rest of that track's
    // notices from this step (the entry they came from is gone).
    std::vector<std::uint64_t> changes(state_->trackCount());
    for (int i = 0; i < state_->trackCount(); ++i) changes[i] = state_->changeCount(i);
    for (const Completion& c : completed) {
      if (state_->changeCount(c.track) != changes[c.track]) continue;
      // Counted before the event, so a listener that reads completionCount() finds this completion
      // included.
      ++completions_;
      onComplete(c.animation);
    }
    // A listener may have started another animation; applying again shows its pose in this frame,
    // not the finished one's.
    state_->apply(*skeleton_);
  }
  skeleton_->updateWorldTransform();
  // pushBoneObjects refreshes only the bones it overrides, so a full pass is needed to carry the
  // change to their descendants.
  if (pushBoneObjects()) skeleton_->updateWorldTransform();
  if (onBonesUpdated.size() > 0) {
    onBonesUpdated(*this);
    // Pushed again after the listeners, so an Override object has the last word over a listener
    // that moved the same bone.
    pushBoneObjects();
    skeleton_->updateWorldTransform();
  }
  // Follow objects read their bones last, when no later step of this update can move them.
  for (const auto& h : boneObjects_)
    if (SkeletonBone* b = h.get(); b && b->mode == BoneMode::Follow) b->pullFromBone();
}

bool SkeletonAnimation::pushBoneObjects() {
  bool any = false;
  // In bone order, so a parent's new pose is in place before its children convert.
  for (const auto& h : boneObjects_) {
    SkeletonBone* b = h.get();
    if (!b || b->mode != BoneMode::Override) continue;
    b->pushToBone();
    // A child handled later in this loop converts through its parent's world transform, so that
    // must be current already.
    if (Bone* bone = b->target()) bone->updateWorldTransform();
    any = true;
  }
  return any;
}

void SkeletonAnimation::addBoneObject(SkeletonBone* bone) {
  // Removing first keeps an object from being listed twice when it is added again.
  removeBoneObject(bone);
  boneObjects_.emplace_back(bone);
  sortBoneObjects();
}

void SkeletonAnimation::sortBoneObjects() {
  // In bone order: parents first.
  auto order = [this](const Handle<SkeletonBone>& h) -> std::ptrdiff_t {
    Bone* b = h.get() ? h->target() : nullptr;
    // Bones lie in one contiguous vector, so the pointer difference is the bone's index: 2 for the
    // third bone. Objects without a target sort to the end.
    return b ? b - skeleton_->bones().data() : PTRDIFF_MAX;
  };
  // Without a skeleton there are no indices to sort by; start() sorts the list once there is one.
  // The stable sort keeps objects on the same bone in the order they were added.
  if (skeleton_)
    std::stable_sort(boneObjects_.begin(), boneObjects_.end(),
                     [&](const auto& a, const auto& b) { return order(a) < order(b); });
}

void SkeletonAnimation::removeBoneObject(SkeletonBone* bone) {
  // Handles whose object is gone are dropped in the same pass.
  std::erase_if(boneObjects_, [bone](const auto& h) { return !h.get() || h.get() == bone; });
}

void SkeletonAnimation::onCreate() {
  // Code that adds the component sets its data afterwards.
  if (!skeletonFile.empty()) ensureSkeleton();
}

// A manual update(dt) comes on top of this one, so code that only wants a fresh pose passes 0.
void SkeletonAnimation::onLateUpdate() { update(world().time().deltaTime); }

Bone* SkeletonAnimation::findBone(const std::string& name) {
  return ensureSkeleton() ? skeleton_->findBone(name) : nullptr;
}

Vec2 SkeletonAnimation::skeletonToWorld(Vec2 p) const { return transform().transformPoint(Vec3{p}).xy(); }

Vec2 SkeletonAnimation::worldToSkeleton(Vec2 p) const {
  Vec3 local;
  // Gives {0, 0} when the object's transform cannot be inverted.
  return transform().inverseTransformPoint(Vec3{p}, local) ? local.xy() : Vec2{};
}

Vec2 SkeletonAnimation::boneWorldPosition(const Bone& bone) const { return skeletonToWorld(bone.worldPosition()); }

// Goes from world to skeleton to parent space, so the parent's world transform must be current.
// With an unrotated, unscaled parent at (3, 1), a target of (5, 1) in skeleton space gives
// position (2, 0). Only this bone's transform is refreshed; its children follow at the next
// Skeleton::updateWorldTransform().
void SkeletonAnimation::setBoneWorldPosition(Bone& bone, Vec2 worldPoint) {
  bone.position = bone.skeletonToParent(worldToSkeleton(worldPoint));
  bone.updateWorldTransform();
}

Vec2 SkeletonAnimation::boneToWorld(const Bone& bone, Vec2 local) const {
  return skeletonToWorld(bone.localToSkeleton(local));
}

}  // namespace vb
