#pragma once
// A scene object standing for one bone of the SkeletonAnimation above it, so
// game code can treat bones as transforms. Following, the object is moved onto
// the bone after every skeleton update (attach things to a hand). Overriding,
// the bone takes its position and rotation from the object (a constraint
// moves the object, the bone goes along). Either way the object starts on the bone.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace vb {

class Bone;
class SkeletonAnimation;

enum class BoneMode {
  Follow,    // the object follows the bone
  Override,  // the bone follows the object
};

class SkeletonBone : public Component {
  VB_COMPONENT(SkeletonBone, Component)
 public:
  // Name of the bone.
  std::string bone;
  // Which way values flow.
  BoneMode mode = BoneMode::Follow;

  // The skeleton this object belongs to (on this object or a parent); null when none.
  SkeletonAnimation* skeleton() const { return skeleton_.get(); }
  // The bone, or null when the skeleton has no bone of that name.
  Bone* target();

  // Called by the skeleton: copies the object's world position and rotation to the bone.
  void pushToBone();
  // Called by the skeleton: moves the object onto the bone.
  void pullFromBone();

 protected:
  void onEnable() override;
  void onStart() override;
  void onDisable() override;

 private:
  Handle<SkeletonAnimation> skeleton_;
  Bone* cached_ = nullptr;
  std::uint64_t cachedGeneration_ = 0;
  std::string cachedName_;
};

}  // namespace vb
