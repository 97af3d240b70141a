#pragma once
// A texture (made at run time: a downloaded icon, an ad's image) stretched over
// the element's rectangle, tinted by the colour.
#include <memory>

#include "engine/core/math.h"
#include "engine/ui/ui_graphic.h"

namespace vb {

class Texture;

class UIRawImage : public UIGraphic {
  VB_COMPONENT(UIRawImage, UIGraphic)
 public:
  // The texture shown; none draws a plain rectangle in the colour. A scene file names an image file.
  std::shared_ptr<Texture> texture;
  // The part of the texture shown, as fractions with the origin at its bottom left.
  Rect uvRect{0, 0, 1, 1};

  void populateMesh(UIMesh& mesh, float pixelsPerUnit) override;
  bool meshBounds(Rect& local) const override;
};

}  // namespace vb
