#pragma once
// Reading back the finished frame: into a texture, as a sprite, or to a PNG file.
// Call at the end of a frame (in a routine, after co_await endOfFrame()) to read
// the frame just drawn; earlier in a frame the one before is read. All of these
// use the render system of the current world.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace vb {

class Sprite;
class Texture;

class ScreenCapture {
 public:
  // A black, opaque texture of w x h pixels to read into (at least 1 x 1).
  static std::shared_ptr<Texture> createTexture(int w, int h);
  // Copies the rectangle `screen` of the last finished frame (pixels, origin
  // bottom-left of the screen; rounded to whole pixels) into `texture`, with the
  // rectangle's bottom-left corner at (destX, destY) of the texture (pixels, origin
  // bottom-left). The copy is opaque. Parts outside the frame read as black (with a
  // warning); parts outside the texture are dropped. False, with an error line,
  // when there is no frame to read (no render system, the null renderer, or
  // nothing drawn yet).
  static bool readPixels(Rect screen, Texture& texture, int destX = 0, int destY = 0);
  // The rectangle as a new texture of its size; null when it cannot be read.
  static std::shared_ptr<Texture> capture(Rect screen);
  // The rectangle as a sprite of the whole new texture; null when it cannot be read.
  static std::shared_ptr<Sprite> captureSprite(Rect screen, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  // The whole last frame as a PNG file; false (logged) when there is none or it cannot be written.
  static bool savePng(const std::string& path);
};

}  // namespace vb
