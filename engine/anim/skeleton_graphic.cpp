/*
 * Feeds the quads of the skeleton on its own object into a UI mesh, scaled evenly about the origin
 * and tinted with the graphic's colour.
 */
#include "engine/anim/skeleton_graphic.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_draw.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/ui_mesh.h"

namespace vb {

VB_REFLECT(SkeletonGraphic) { r.field("scale", &SkeletonGraphic::scale); }

// Looks the component up only while the handle is empty, so one added later is still found.
// warned_ limits the message to one per graphic, as populateMesh comes through here every time.
SkeletonAnimation* SkeletonGraphic::skeletonAnimation() const {
  if (SkeletonAnimation* a = animation_.get()) return a;
  SkeletonAnimation* a = object().getComponent<SkeletonAnimation>();
  if (!a && !warned_) {
    warned_ = true;
    Log::warning("object '" + object().name() + "': SkeletonGraphic has no SkeletonAnimation to draw");
  }
  animation_ = Handle<SkeletonAnimation>(a);
  return a;
}

void SkeletonGraphic::populateMesh(UIMesh& mesh, float) {
  SkeletonAnimation* a = skeletonAnimation();
  Skeleton* s = a ? a->skeleton() : nullptr;
  if (!s) return;
  forEachSkeletonQuad(*s, Affine2{scale, 0, 0, scale, 0, 0}, drawColor(),
                      [&mesh](const SkeletonQuad& q) { mesh.addQuad(q.texture, q.corners, q.uvs, q.color); });
}

}  // namespace vb
