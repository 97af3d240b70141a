#pragma once
// Draws the SkeletonAnimation of its object on a UI canvas (the loading
// screen's dancer). The skeleton's origin sits at the object's position; one
// skeleton unit is `scale` canvas units. It hits pointers over its rectangle.
#include "engine/core/handle.h"
#include "engine/ui/ui_graphic.h"

namespace vb {

class SkeletonAnimation;

class SkeletonGraphic : public UIGraphic {
  VB_COMPONENT(SkeletonGraphic, UIGraphic)
 public:
  // Canvas units per skeleton unit (100, as UI images show sprites).
  float scale = 100;

  void populateMesh(UIMesh& mesh, float pixelsPerUnit) override;
  // The skeleton drawn: the SkeletonAnimation on the same object; null when none.
  SkeletonAnimation* skeletonAnimation() const;

 private:
  mutable Handle<SkeletonAnimation> animation_;
  mutable bool warned_ = false;
};

}  // namespace vb
