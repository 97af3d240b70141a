#pragma once
// A posed skeleton made from skeleton data: bones with local values and their
// transforms in skeleton space (the space of the object that shows it), and
// slots showing attachments of the current skin.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vb {

class SkeletonData;
class Skin;
struct Attachment;
struct BoneData;
struct SlotData;

class Bone {
 public:
  Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) {}

  // Local pose relative to the parent bone: position in world units, rotation in
  // degrees counter-clockwise, scale factors. Animations and constraints write these.
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};

  // The bone's data: name, parent and setup pose.
  const BoneData& data() const { return *data_; }
  const std::string& name() const;
  // Null for a root bone.
  Bone* parent() const { return parent_; }

  // Transform from this bone's space to skeleton space, valid after
  // Skeleton::updateWorldTransform().
  const Affine& world() const { return world_; }
  // The bone's origin in skeleton space, world units.
  Vec2 worldPosition() const { return {world_.t.x, world_.t.y}; }
  // The direction of the bone's x axis in skeleton space, degrees counter-clockwise.
  float worldRotation() const;
  // A point of this bone's space in skeleton space, and back.
  Vec2 localToSkeleton(Vec2 local) const;
  Vec2 skeletonToLocal(Vec2 point) const;
  // A point of skeleton space in the parent bone's space (skeleton space for a root).
  Vec2 skeletonToParent(Vec2 point) const;

  // Computes world() from the local pose and the parent's world().
  void updateWorldTransform();
  // Puts the local pose back to the data's setup pose.
  void setToSetupPose();

 private:
  const BoneData* data_;
  Bone* parent_;
  Affine world_;
};

class SkeletonSlot {
 public:
  SkeletonSlot(const SlotData& data, Bone& bone);

  // Tint of what the slot shows.
  Color color;

  // The slot's data: name, bone and setup colour and attachment.
  const SlotData& data() const { return *data_; }
  const std::string& name() const;
  // The bone whose space the attachment is placed in.
  Bone& bone() const { return *bone_; }
  // What the slot shows; null when nothing.
  const std::shared_ptr<const Attachment>& attachment() const { return attachment_; }
  // The name of the attachment asked for; empty when nothing. It is kept when no
  // skin has it (nothing is shown), so a later skin that has it shows it again.
  const std::string& attachmentName() const { return attachmentName_; }

 private:
  friend class Skeleton;
  const SlotData* data_;
  Bone* bone_;
  std::string attachmentName_;
  std::shared_ptr<const Attachment> attachment_;
};

class Skeleton {
 public:
  // Starts in the setup pose with the data's default skin.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  // The data it was made from, shared with other skeletons.
  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  // Parents before children, as in the data.
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  // In draw order, back to front.
  std::vector<SkeletonSlot>& slots() { return slots_; }
  const std::vector<SkeletonSlot>& slots() const { return slots_; }
  // By name; null (or -1) when there is none.
  Bone* findBone(const std::string& name);
  SkeletonSlot* findSlot(const std::string& name);
  int findSlotIndex(const std::string& name) const;

  // The skin in use; null means only the default skin.
  const std::shared_ptr<const Skin>& skin() const { return skin_; }
  // Changes the skin (null: only the default skin). Each slot keeps the name of
  // what it shows and looks it up again in the new skin, then the default skin;
  // a slot whose name is in neither shows nothing.
  void setSkin(std::shared_ptr<const Skin> skin);

  // The attachment for (slot index, name): the current skin, then the default skin.
  std::shared_ptr<const Attachment> findAttachment(int slot, const std::string& name) const;
  // Shows the attachment of that name on a slot (empty name: nothing). False when
  // no skin has the name; the slot then shows nothing.
  bool setAttachment(int slot, const std::string& name);

  // Bones and slots back to the setup pose.
  void setToSetupPose();
  void setBonesToSetupPose();
  // Setup colours and setup attachments, looked up in the current skin.
  void setSlotsToSetupPose();
  // Recomputes every bone's world() from the local poses.
  void updateWorldTransform();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<SkeletonSlot> slots_;
  std::shared_ptr<const Skin> skin_;
};

}  // namespace vb
