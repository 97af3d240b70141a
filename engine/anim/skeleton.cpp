/*
 * Builds and poses a skeleton from shared data. Animations write local bone values;
 * updateWorldTransform then turns them into skeleton-space transforms, which the point conversions
 * read, so it must run after a change of pose. Slots keep the name asked for apart from the
 * attachment found, which lets a skin change repeat the lookup.
 */
#include "engine/anim/skeleton.h"

#include "engine/anim/attachment.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/skin.h"

namespace vb {

namespace {

// Scales, then rotates, then moves. Rotation 90 with scale {2, 1} sends local (1, 0) to position +
// (0, 2).
Affine localAffine(Vec2 position, float rotationDegrees, Vec2 scale) {
  float r = rotationDegrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  Affine a;
  a.m[0][0] = c * scale.x;
  a.m[0][1] = -s * scale.y;
  a.m[1][0] = s * scale.x;
  a.m[1][1] = c * scale.y;
  a.t = {position.x, position.y, 0};
  return a;
}

}  // namespace

const std::string& Bone::name() const { return data_->name; }

// Read from the x axis column, so whole turns are lost: a root bone with rotation 270 gives about
// -90.
float Bone::worldRotation() const { return std::atan2(world_.m[1][0], world_.m[0][0]) * kRadToDeg; }

Vec2 Bone::localToSkeleton(Vec2 local) const { return world_.apply(Vec3{local}).xy(); }

// Gives {0, 0} when the transform cannot be inverted, so callers cannot tell that from a real
// origin.
Vec2 Bone::skeletonToLocal(Vec2 point) const {
  Vec2 local;
  return world_.inverseApply2D(point, local) ? local : Vec2{};
}

Vec2 Bone::skeletonToParent(Vec2 point) const { return parent_ ? parent_->skeletonToLocal(point) : point; }

void Bone::updateWorldTransform() {
  Affine local = localAffine(position, rotation, scale);
  world_ = parent_ ? parent_->world_ * local : local;
}

void Bone::setToSetupPose() {
  position = data_->position;
  rotation = data_->rotation;
  scale = data_->scale;
}

SkeletonSlot::SkeletonSlot(const SlotData& data, Bone& bone) : color(data.color), data_(&data), bone_(&bone) {}

const std::string& SkeletonSlot::name() const { return data_->name; }

// Bones and slots keep raw pointers into the data, which data_ holds alive for them.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Children and slots point at elements of bones_, so the vector must not reallocate while it is
  // filled.
  bones_.reserve(data_->bones.size());
  for (const BoneData& b : data_->bones) {
    // Only a bone already built can be a parent; any other index makes this bone a root. That
    // keeps parents ahead of their children.
    Bone* parent = b.parent >= 0 && b.parent < static_cast<int>(bones_.size()) ? &bones_[b.parent] : nullptr;
    bones_.emplace_back(b, parent);
  }
  slots_.reserve(data_->slots.size());
  for (const SlotData& s : data_->slots) slots_.emplace_back(s, bones_[s.bone]);
  setToSetupPose();
  updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
  for (Bone& b : bones_)
    if (b.name() == name) return &b;
  return nullptr;
}

SkeletonSlot* Skeleton::findSlot(const std::string& name) {
  int i = findSlotIndex(name);
  return i < 0 ? nullptr : &slots_[i];
}

int Skeleton::findSlotIndex(const std::string& name) const { return data_->findSlot(name); }

void Skeleton::setSkin(std::shared_ptr<const Skin> skin) {
  skin_ = std::move(skin);
  for (std::size_t i = 0; i < slots_.size(); ++i) setAttachment(static_cast<int>(i), slots_[i].attachmentName_);
}

std::shared_ptr<const Attachment> Skeleton::findAttachment(int slot, const std::string& name) const {
  if (name.empty()) return nullptr;
  if (skin_)
    if (auto a = skin_->attachment(slot, name)) return a;
  if (const Skin* d = data_->defaultSkin())
    if (auto a = d->attachment(slot, name)) return a;
  return nullptr;
}

bool Skeleton::setAttachment(int slot, const std::string& name) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return false;
  // When called from setSkin, `name` is this slot's own attachmentName_, so it must stay unchanged
  // until the lookup is done.
  SkeletonSlot& s = slots_[slot];
  s.attachment_ = findAttachment(slot, name);
  s.attachmentName_ = name;
  return name.empty() || s.attachment_ != nullptr;
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (Bone& b : bones_) b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = slots_[i].data().color;
    setAttachment(static_cast<int>(i), slots_[i].data().attachment);
  }
}

void Skeleton::updateWorldTransform() {
  // One forward pass is enough, because a parent's world transform is computed before its children
  // read it.
  for (Bone& b : bones_) b.updateWorldTransform();
}

}  // namespace vb
