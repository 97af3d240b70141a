/*
 * Builds the overlay canvas and image for the fades, reusing components already on the object, and
 * later changes only the image's alpha.
 */
#include "game/shell/start/fade_overlay.h"

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace vb {

UIImage* makeFadeOverlay(Object& object, const std::shared_ptr<Sprite>& texture, int drawDepth) {
  Canvas* canvas = object.getComponent<Canvas>();
  if (!canvas) canvas = object.addComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  canvas->sortingLayer = "FrontUI";
  // The sign is turned round because a higher order draws on top: depth -1000 becomes order 1000.
  canvas->sortingOrder = -drawDepth;
  UIImage* image = object.getComponent<UIImage>();
  if (!image) image = object.addComponent<UIImage>();
  image->sprite = texture;
  // White leaves the picture's own colours unchanged; both start fully transparent.
  image->color = texture ? Color{1, 1, 1, 0} : Color{0, 0, 0, 0};
  image->raycastTarget = true;  // a covered screen takes no touches
  return image;
}

void setFadeOverlayAlpha(UIImage* image, float alpha) {
  if (image) image->color.a = alpha;
}

}  // namespace vb
