/*
 * Submits the skeleton on its own object to the draw list, using the object's localToWorld for
 * both drawing and bounds so that the two agree. skeletonAnimation() looks the component up and
 * keeps a handle for later calls.
 */
#include "engine/anim/skeleton_renderer.h"

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_draw.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(SkeletonRenderer) { r.field("color", &SkeletonRenderer::color); }

SkeletonAnimation* SkeletonRenderer::skeletonAnimation() const {
  if (SkeletonAnimation* a = animation_.get()) return a;
  SkeletonAnimation* a = object().getComponent<SkeletonAnimation>();
  // An object waiting to be removed still draws in its last frame; its animation has gone already.
  if (!a && !warned_ && !object().destroyRequested()) {
    warned_ = true;
    Log::warning("object '" + object().name() + "': SkeletonRenderer has no SkeletonAnimation to draw");
  }
  animation_ = Handle<SkeletonAnimation>(a);
  return a;
}

void SkeletonRenderer::submit(DrawList& list, const Camera&) {
  SkeletonAnimation* a = skeletonAnimation();
  if (!a) return;
  // The component can exist without a skeleton; nothing is drawn then.
  if (Skeleton* s = a->skeleton()) drawSkeleton(list, *s, Affine2::fromAffine(transform().localToWorld()), color);
}

// With no skeleton or nothing shown, the result is a rectangle of zero size at the object's
// position, not at the world origin.
Rect SkeletonRenderer::boundsWorld() const {
  SkeletonAnimation* a = skeletonAnimation();
  Rect out;
  if (a && a->skeleton() && skeletonBounds(*a->skeleton(), Affine2::fromAffine(transform().localToWorld()), out))
    return out;
  Vec3 p = transform().position();
  return {p.x, p.y, 0, 0};
}

}  // namespace vb
