#pragma once
// The size of the drawing surface in pixels and the device scale factor.
// The render system keeps it up to date; headless runs have a scale of 1.
namespace vb {

class Screen {
 public:
  // Width of the drawing surface in pixels.
  static int width();
  // Height of the drawing surface in pixels.
  static int height();
  // Device pixels per density-independent pixel (1 on desktop and headless).
  static float scale();
  // Called by the render system when the surface changes.
  static void set(int widthPixels, int heightPixels, float scaleFactor);
};

}  // namespace vb
