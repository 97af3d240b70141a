/*
 * Works out the pixels per canvas unit for a given screen size, either as a fixed number or by
 * comparing the screen with a reference size.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/scene/reflect_impl.h"

VB_ENUM_NAMES(vb::CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
VB_ENUM_NAMES(vb::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");

namespace vb {

VB_REFLECT(CanvasScaler) {
  r.field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .field("scaleFactor", &CanvasScaler::scaleFactor)
      .field("referenceResolution", &CanvasScaler::referenceResolution)
      .field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::scaleFactorFor(Vec2 screen) const {
  float s = 1;
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
    s = scaleFactor;
  } else if (screen.x > 0 && screen.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0) {
    float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        float t = clamp01(matchWidthOrHeight);
        // Blending logarithms lets a doubling and a halving cancel: sx = 2, sy = 0.5 and t = 0.5
        // give 1, where a plain average gives 1.25.
        s = std::exp2(lerp(std::log2(sx), std::log2(sy), t));
        break;
      }
      case ScreenMatchMode::Expand:
        s = std::min(sx, sy);
        break;
      case ScreenMatchMode::Shrink:
        s = std::max(sx, sy);
        break;
    }
  }
  // Canvas layout divides by the result, so a zero, negative or non-finite scale becomes 1.
  return std::isfinite(s) && s > 0 ? s : 1.0f;
}

}  // namespace vb
