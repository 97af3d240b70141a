#pragma once
// The full-screen picture a fade draws over everything: an overlay canvas on the
// fade's own object with one image that fills the screen, tinted by the alpha.
#include <memory>

#include "engine/core/math.h"

namespace vb {

class Object;
class Sprite;
class UIImage;

// Makes (or finds) the overlay image on `object`: drawn above every other canvas
// for a drawDepth of -1000 (lower depths draw later). A null sprite draws plain black.
UIImage* makeFadeOverlay(Object& object, const std::shared_ptr<Sprite>& texture, int drawDepth);
// Tints the overlay with `alpha` (0..1), keeping its colour.
void setFadeOverlayAlpha(UIImage* image, float alpha);

}  // namespace vb
