#pragma once
// The sums the camera fitters do: from a screen size in pixels, a design width in
// pixels and a pixels-per-unit factor, the camera's orthographic size and the
// viewport that leaves bars beyond the aspect limits.
#include "engine/core/math.h"

namespace vb {

// One computation of a fitter.
struct CameraFit {
  // Design height in pixels the size comes from.
  int height = 0;
  // Orthographic size: half the visible height, world units.
  float size = 5;
  // Viewport in fractions of the screen (x, y from the bottom-left, width, height).
  Rect viewport{0, 0, 1, 1};
};

// Fixed world width: targetWidth / pixelsToUnits units across, whatever the shape.
CameraFit fitScaleWidth(int w, int h, int targetWidth, float pixelsToUnits);
// One world unit is pixelsToUnits screen pixels.
CameraFit fitPixelDensity(int w, int h, float pixelsToUnits);
// Landscape design at 16:9: pillarbox beyond 1.125 times wider, letterbox below 0.75.
CameraFit fitLandscape(int w, int h, int targetWidth, float pixelsToUnits);
// Portrait design at 9:16 (1920 design pixels high): bars beyond 1.125 taller or 0.75 wider.
CameraFit fitPortrait(int w, int h, int targetWidth, float pixelsToUnits);
// Landscape design at 16:9 with a pillarbox beyond 1.2 and a letterbox that shrinks by 0.75 - r.
CameraFit fitFixedRatio(int w, int h, int targetWidth, float pixelsToUnits);
// The viewport that keeps `wanted` (width over height) on a w x h screen; full screen
// when both ratios agree to two decimals.
Rect aspectViewport(int w, int h, float wanted);

}  // namespace vb
