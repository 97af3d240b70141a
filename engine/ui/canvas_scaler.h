#pragma once
// How big a canvas unit is on screen. With a constant pixel size one unit is
// `scaleFactor` pixels; scaling with the screen size makes a canvas designed at
// `referenceResolution` fill any screen, matching its width, its height or a
// blend of the two.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace vb {

enum class CanvasScaleMode {
  ConstantPixelSize,    // one canvas unit is scaleFactor pixels
  ScaleWithScreenSize,  // the reference resolution is scaled to the screen
};

// How the reference resolution is fitted when the screen's shape differs from it.
enum class ScreenMatchMode {
  MatchWidthOrHeight,  // blend of width and height by matchWidthOrHeight
  Expand,              // the whole reference area stays visible (canvas grows)
  Shrink,              // the reference area covers the screen (canvas shrinks)
};

class CanvasScaler : public Component {
  VB_COMPONENT(CanvasScaler, Component)
 public:
  // How the scale is chosen.
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  // Pixels per canvas unit with a constant pixel size.
  float scaleFactor = 1;
  // The screen size the canvas is designed for, in pixels.
  Vec2 referenceResolution{800, 600};
  // How the reference resolution is fitted to the screen.
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 matches the width, 1 the height; between, a blend (on a logarithmic scale).
  float matchWidthOrHeight = 0;

  // Pixels per canvas unit for a screen (or viewport) of this size in pixels; always > 0.
  float scaleFactorFor(Vec2 screenPixels) const;
};

}  // namespace vb
