/*
 * Ties a scene object to one bone, copying position and rotation in whichever direction the
 * skeleton asks for through pushToBone or pullFromBone. onEnable finds the skeleton, registers
 * with it and puts the object on the bone; onDisable unregisters. Both copies go through target(),
 * which gives null without a skeleton or a matching bone, and they then do nothing.
 */
#include "engine/anim/skeleton_bone.h"

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/reflect_impl.h"

VB_ENUM_NAMES(vb::BoneMode, "Follow", "Override");

namespace vb {

VB_REFLECT(SkeletonBone) { r.field("bone", &SkeletonBone::bone).field("mode", &SkeletonBone::mode); }

Bone* SkeletonBone::target() {
  SkeletonAnimation* s = skeleton_.get();
  if (!s || !s->skeleton()) return nullptr;
  // The name search runs again only when the skeleton's generation or the bone name differs from
  // the last search. A miss is remembered too, so an unknown name logs one warning per change, not
  // one per update.
  if (cachedGeneration_ != s->generation() || cachedName_ != bone) {
    cached_ = s->findBone(bone);
    cachedGeneration_ = s->generation();
    cachedName_ = bone;
    if (!cached_ && !bone.empty())
      Log::warning("object '" + object().name() + "': skeleton has no bone '" + bone + "'");
  }
  return cached_;
}

void SkeletonBone::pushToBone() {
  Bone* b = target();
  if (!b) return;
  SkeletonAnimation& s = *skeleton_;
  Vec2 point = s.worldToSkeleton(transform().position().xy());
  b->position = b->skeletonToParent(point);
  // World rotation of the object, less the skeleton object's and the parent bone's.
  float parentRotation = s.transform().rotationZ() + (b->parent() ? b->parent()->worldRotation() : 0);
  b->rotation = transform().rotationZ() - parentRotation;
}

void SkeletonBone::pullFromBone() {
  Bone* b = target();
  if (!b) return;
  SkeletonAnimation& s = *skeleton_;
  // Keeps the object's own z, since the bone gives only x and y.
  Vec3 p = transform().position();
  Vec2 w = s.boneWorldPosition(*b);
  transform().setPosition({w.x, w.y, p.z});
  transform().setRotationZ(s.transform().rotationZ() + b->worldRotation());
}

void SkeletonBone::onEnable() {
  SkeletonAnimation* s = object().getComponentInParent<SkeletonAnimation>();
  skeleton_ = Handle<SkeletonAnimation>(s);
  if (!s) {
    Log::warning("object '" + object().name() + "': SkeletonBone has no SkeletonAnimation above it");
    return;
  }
  s->addBoneObject(this);
  pullFromBone();
}

void SkeletonBone::onStart() {
  if (bone.empty()) Log::warning("object '" + object().name() + "': SkeletonBone names no bone");
}

void SkeletonBone::onDisable() {
  if (SkeletonAnimation* s = skeleton_.get()) s->removeBoneObject(this);
}

}  // namespace vb
