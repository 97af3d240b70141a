/*
 * Turns a screen size and a design width into an orthographic size and a viewport, as pure
 * functions without shared state. The landscape and portrait fits compare the screen's shape with
 * the design's as a quotient, where 1 is an exact match, and add bars once it passes a limit.
 * Callers must pass positive sizes, since width and height are divisors.
 */
#include "game/shell/cameras/camera_fit.h"

#include <cmath>

namespace vb {

namespace {
constexpr float kLandscape = 1.7777778f;  // 16:9
constexpr float kPortrait = 0.5625f;      // 9:16

float sizeOf(int height, float pixelsToUnits) { return static_cast<float>(height) / pixelsToUnits * 0.5f; }
int roundToInt(double v) { return static_cast<int>(std::lround(v)); }
float twoDecimals(float v) { return std::floor(v * 100) / 100; }
}  // namespace

// With a target of 640 on 1280 x 720 at 100 pixels per unit, the height is 360 and the size 1.8,
// which shows 6.4 units across.
CameraFit fitScaleWidth(int w, int h, int targetWidth, float pixelsToUnits) {
  CameraFit fit;
  fit.height = roundToInt(static_cast<double>(targetWidth) / w * h);
  fit.size = sizeOf(fit.height, pixelsToUnits);
  return fit;
}

CameraFit fitPixelDensity(int w, int h, float pixelsToUnits) {
  (void)w;
  CameraFit fit;
  fit.height = h;
  fit.size = static_cast<float>(h) / pixelsToUnits * 0.5f;
  return fit;
}

CameraFit fitLandscape(int w, int h, int targetWidth, float pixelsToUnits) {
  CameraFit fit;
  float r = (static_cast<float>(w) / h) / kLandscape;
  if (r > 1) {
    // Past 16:9 the height stays put and the sides show more, until the bars start. On 2400 x
    // 1080, r is 1.25, so the viewport is 0.9 wide and starts at 0.05.
    fit.height = targetWidth / 16 * 9;
    fit.size = sizeOf(fit.height, pixelsToUnits);
    if (r > 1.125f) fit.viewport = {(1 - 1.125f / r) * 0.5f, 0, 1.125f / r, 1};
  } else {
    fit.height = roundToInt(static_cast<double>(targetWidth) / w * h);
    if (r <= 0.75f) {
      // The size is scaled to the shortened viewport, which keeps the design width in view. With a
      // target of 1920 on a square screen, r is 0.5625, the height 1920, the size 7.2 and the
      // viewport 0.75 high: 19.2 units across.
      fit.size = r * fit.height / 0.75f / pixelsToUnits * 0.5f;
      fit.viewport = {0, (1 - r / 0.75f) * 0.5f, 1, r / 0.75f};
    } else {
      fit.size = sizeOf(fit.height, pixelsToUnits);
    }
  }
  return fit;
}

CameraFit fitPortrait(int w, int h, int targetWidth, float pixelsToUnits) {
  CameraFit fit;
  // The quotient is inverted against the landscape fit: above 1 means taller than 9:16. A 1080 x
  // 2400 screen gives 1.25, so the viewport is 0.9 high.
  float q = kPortrait / (static_cast<float>(w) / h);
  if (q > 1) {
    fit.height = roundToInt(static_cast<double>(targetWidth) * h / w);
    if (q > 1.125f) {
      fit.size = fit.height * 1.125f / q / pixelsToUnits * 0.5f;
      fit.viewport = {0, (1 - 1.125f / q) * 0.5f, 1, 1.125f / q};
    } else {
      fit.size = sizeOf(fit.height, pixelsToUnits);
    }
  } else {
    // The height is fixed here, so targetWidth has no effect on this branch.
    fit.height = 1920;
    fit.size = sizeOf(fit.height, pixelsToUnits);
    if (q <= 0.75f) fit.viewport = {(1 - q / 0.75f) * 0.5f, 0, q / 0.75f, 1};
  }
  return fit;
}

CameraFit fitFixedRatio(int w, int h, int targetWidth, float pixelsToUnits) {
  CameraFit fit;
  float r = (static_cast<float>(w) / h) / kLandscape;
  if (r > 1) {
    // The integer division comes first and drops the remainder: 1770 gives 110 * 9 = 990.
    fit.height = targetWidth / 16 * 9;
    if (r > 1.2f) fit.viewport = {(1 - 1.2f / r) * 0.5f, 0, 1.2f / r, 1};
  } else {
    double f;
    if (r <= 0.75f) {
      f = targetWidth * 0.75;
      // A square screen has r 0.5625, so the viewport loses 0.1875 and is 0.8125 high.
      fit.viewport = {0, (0.75f - r) * 0.5f, 1, 1 - (0.75f - r)};
    } else {
      f = static_cast<double>(targetWidth) / w * h;
    }
    fit.height = roundToInt(f);
  }
  fit.size = sizeOf(fit.height, pixelsToUnits);
  return fit;
}

Rect aspectViewport(int w, int h, float wanted) {
  float current = static_cast<float>(w) / h;
  // Tiny differences get no bars: 1366 x 768 is 1.7786 and 16:9 is 1.7778, and both cut to 1.77.
  if (twoDecimals(current) == twoDecimals(wanted)) return {0, 0, 1, 1};
  // A 1024 x 768 screen with 16:9 wanted gives a viewport 0.75 high, starting at 0.125.
  if (wanted >= current) return {0, (1 - current / wanted) * 0.5f, 1, current / wanted};
  return {(1 - wanted / current) * 0.5f, 0, wanted / current, 1};
}

}  // namespace vb
