#pragma once
// A sprite stretched over the element's rectangle, tinted by the colour; a
// white rectangle without a sprite. With preserveAspect the sprite keeps its
// shape inside the rectangle, placed by the pivot.
#include <memory>

#include "engine/ui/ui_graphic.h"

namespace vb {

class Sprite;

class UIImage : public UIGraphic {
  VB_COMPONENT(UIImage, UIGraphic)
 public:
  // The sprite shown; none draws a plain rectangle in the colour.
  std::shared_ptr<Sprite> sprite;
  // Keep the sprite's width-to-height ratio inside the rectangle.
  bool preserveAspect = false;

  // A sprite shown instead of `sprite` while set (a pressed button's look); none restores it.
  void setOverrideSprite(std::shared_ptr<Sprite> s) { override_ = std::move(s); }
  // The sprite drawn now.
  const std::shared_ptr<Sprite>& activeSprite() const { return override_ ? override_ : sprite; }
  // Sizes the rectangle to the sprite's pixels (100 canvas units per world unit of the sprite).
  void setNativeSize();

  void populateMesh(UIMesh& mesh, float pixelsPerUnit) override;
  bool meshBounds(Rect& local) const override;

 private:
  std::shared_ptr<Sprite> override_;
};

}  // namespace vb
