#pragma once
// A skeletal animation on a scene object: the skeleton, its tracks, the skin,
// and the completion notice. It advances in the late update of every frame.
// Drawing is separate: a SkeletonRenderer on the same object draws it in the
// world, a UI graphic can draw it on a canvas.
//
//   auto* dancer = object().getComponent<SkeletonAnimation>();
//   dancer->setAnimation(0, "Dance-2", true);
//   dancer->onComplete.add(this, &Menu::animationDone);   // void animationDone(const std::string& name)
//   co_await untilComplete(*dancer);                      // engine/anim/wait.h
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/math.h"

namespace vb {

class AnimationState;
class Bone;
class Skeleton;
class SkeletonData;
class Skin;
class SkeletonBone;

class SkeletonAnimation : public Component {
  VB_COMPONENT(SkeletonAnimation, Component)
 public:
  // The skeleton file in the asset folder ("skeletons/dancer.json").
  std::string skeletonFile;
  // Skin worn from the start; empty wears the default skin only.
  std::string skin;
  // Animation played on track 0 from the start; empty plays nothing.
  std::string animation;
  // Whether that first animation loops.
  bool loop = true;
  // Speed of every track: 1 is normal, 0 holds the pose.
  float timeScale = 1;

  // Raised with the animation's name at the end of each cycle of a looping entry
  // and at the end of a one-shot entry, during the late update.
  Event<const std::string&> onComplete;
  // Raised on every skeleton update once bones are posed (world transforms
  // valid); listeners may move bones (constraints). Transforms are recomputed after.
  Event<SkeletonAnimation&> onBonesUpdated;

  SkeletonAnimation();
  ~SkeletonAnimation() override;

  // Loads another skeleton file (or takes data made in code) and starts over
  // from the fields above. False, with an error line, when there is no data.
  bool loadSkeleton(const std::string& file);
  void setSkeletonData(std::shared_ptr<const SkeletonData> data);
  // Null until a skeleton is loaded.
  Skeleton* skeleton();
  AnimationState* state();
  const SkeletonData* data();

  // Plays an animation on a track now. An unknown name logs a warning and changes nothing.
  bool setAnimation(int track, const std::string& name, bool loop);
  // Queues an animation after what the track plays (see AnimationState::addAnimation).
  bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
  void clearTrack(int track);
  void clearTracks();
  // The name of the animation playing on a track; empty when none.
  std::string currentAnimation(int track = 0);
  bool hasAnimation(const std::string& name);
  // Length of one cycle in seconds, from the data; 0 and a warning for an unknown name.
  float animationDuration(const std::string& name);

  // Wears a skin of the data by name. An unknown name logs a warning and changes nothing.
  bool setSkin(const std::string& name);
  // Wears any skin, also one built at run time (null: the default skin only).
  void setSkin(std::shared_ptr<const Skin> skin);
  // The skin worn; null when only the default skin.
  std::shared_ptr<const Skin> currentSkin();
  // A skin of the data by name, or null.
  std::shared_ptr<const Skin> findSkin(const std::string& name);
  void setSlotsToSetupPose();
  void setToSetupPose();

  // Advances the tracks by dt seconds (times timeScale) and poses the skeleton;
  // update(0) refreshes the pose after skin or slot changes.
  void update(float dt);
  // How many completions have been raised so far.
  std::uint64_t completionCount() const { return completions_; }

  // Bones in the scene's world space (through this object's transform).
  Bone* findBone(const std::string& name);
  Vec2 skeletonToWorld(Vec2 skeletonPoint) const;
  Vec2 worldToSkeleton(Vec2 worldPoint) const;
  // A bone's origin in world units.
  Vec2 boneWorldPosition(const Bone& bone) const;
  // Moves a bone so its origin lands on a world point (sets its local position).
  void setBoneWorldPosition(Bone& bone, Vec2 worldPoint);
  // A point of a bone's space in world units.
  Vec2 boneToWorld(const Bone& bone, Vec2 local) const;

  // Bone objects (SkeletonBone) register here while enabled.
  void addBoneObject(SkeletonBone* bone);
  void removeBoneObject(SkeletonBone* bone);
  // Grows each time a new skeleton is made (bone pointers from before are stale).
  std::uint64_t generation() const { return generation_; }

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  bool ensureSkeleton();
  void start(std::shared_ptr<const SkeletonData> data);
  std::string describe() const;
  // Bone objects that override bones push their values; true when there were any.
  bool pushBoneObjects();
  void sortBoneObjects();

  std::shared_ptr<const SkeletonData> data_;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  std::vector<Handle<SkeletonBone>> boneObjects_;
  bool triedLoad_ = false;
  std::uint64_t generation_ = 0;
  std::uint64_t completions_ = 0;
};

}  // namespace vb
