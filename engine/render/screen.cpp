/*
 * Holds the surface size and scale as process-wide values; a negative size is stored as 0 and a
 * scale not above 0 as 1.
 */
#include "engine/render/screen.h"

namespace vb {
namespace {
int gWidth = 0;
int gHeight = 0;
float gScale = 1;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
float Screen::scale() { return gScale; }

void Screen::set(int widthPixels, int heightPixels, float scaleFactor) {
  gWidth = widthPixels > 0 ? widthPixels : 0;
  gHeight = heightPixels > 0 ? heightPixels : 0;
  gScale = scaleFactor > 0 ? scaleFactor : 1;
}

}  // namespace vb
