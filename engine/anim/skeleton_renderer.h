#pragma once
// Draws the SkeletonAnimation of its object in the world, on its sorting layer
// and order like any other renderer.
#include "engine/core/handle.h"
#include "engine/render/renderer.h"

namespace vb {

class SkeletonAnimation;

class SkeletonRenderer : public Renderer {
  VB_COMPONENT(SkeletonRenderer, Renderer)
 public:
  // Tint multiplied with every slot's colour (alpha included).
  Color color = Color::white();

  void submit(DrawList& list, const Camera& camera) override;
  Rect boundsWorld() const override;
  // The skeleton drawn: the SkeletonAnimation on the same object; null when none.
  SkeletonAnimation* skeletonAnimation() const;

 private:
  mutable Handle<SkeletonAnimation> animation_;
  mutable bool warned_ = false;
};

}  // namespace vb
