/*
 * Copies pixels of the last drawn frame out of the current world's render system. captureSprite()
 * builds on capture(), which makes a texture with createTexture() and fills it through
 * readPixels(); savePng() leaves the work to the render system. Rectangles are rounded by their
 * edges, and the copy has to reconcile two vertical orders: pixel rows are stored top first, while
 * screen and texture positions count from the bottom.
 */
#include "engine/render/capture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace vb {
namespace {

// Logs the failure itself, with `what` naming the operation, so callers only test for null.
RenderSystem* renderSystem(const char* what) {
  World* world = World::currentOrNull();
  RenderSystem* rs = world ? world->system<RenderSystem>() : nullptr;
  if (!rs) Log::error(std::string("screen capture (") + what + "): there is no render system");
  return rs;
}

int roundPixel(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

std::shared_ptr<Texture> ScreenCapture::createTexture(int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  // The cast comes first so that the byte count is multiplied as size_t and not as int.
  std::vector<std::uint8_t> black(static_cast<std::size_t>(w) * h * 4, 0);
  // Every fourth byte, starting at 3, is alpha; the zero fill alone would leave the texture
  // transparent.
  for (std::size_t i = 3; i < black.size(); i += 4) black[i] = 255;
  return Texture::fromPixels(w, h, black.data());
}

bool ScreenCapture::readPixels(Rect screen, Texture& texture, int destX, int destY) {
  RenderSystem* rs = renderSystem("read pixels");
  if (!rs) return false;
  const int x = roundPixel(screen.x), y = roundPixel(screen.y);
  // The far edges are rounded, not the size, so rectangles that share an edge neither overlap nor
  // leave a gap. With x = 10.4 and w = 5.2 the edges are 10 and 16, giving a width of 6.
  const int w = roundPixel(screen.x + screen.w) - x, h = roundPixel(screen.y + screen.h) - y;
  if (w <= 0 || h <= 0) {
    Log::warning("screen capture: the rectangle " + std::to_string(w) + " x " + std::to_string(h) +
                 " pixels is empty; nothing read");
    return false;
  }
  if (rs->isNull()) {
    Log::error("screen capture: the null renderer fills no pixels");
    return false;
  }
  std::vector<std::uint8_t> rows;
  if (!rs->readPixels(x, y, w, h, rows)) {
    Log::error("screen capture: no frame has been drawn yet");
    return false;
  }
  const int sw = rs->backend().width(), sh = rs->backend().height();
  // Reaching outside the frame only warns; the copy goes on.
  if (x < 0 || y < 0 || x + w > sw || y + h > sh)
    Log::warning("screen capture: the rectangle (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                 std::to_string(w) + ", " + std::to_string(h) + ") reaches outside the " + std::to_string(sw) + " x " +
                 std::to_string(sh) + " frame; the outside reads as black");
  for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;

  // Clip to the texture: the rectangle's rows go top first, the destination counts from the bottom.
  const int tw = texture.width(), th = texture.height();
  // Columns are counted within the rectangle. With destX = -3, w = 10 and a texture 5 wide, left
  // is 3 and right is 8, so five columns land at texture columns 0 to 4.
  const int left = std::max(0, -destX), right = std::min(w, tw - destX);
  const int bottom = std::max(0, -destY), top = std::min(h, th - destY);  // rows counted from the bottom
  // A rectangle wholly off the texture still counts as success, and the texture is left as it was.
  if (left >= right || bottom >= top) return true;
  const int cw = right - left, ch = top - bottom;
  std::vector<std::uint8_t> block(static_cast<std::size_t>(cw) * ch * 4);
  for (int r = 0; r < ch; ++r) {
    // Rows cut off at the top are skipped here: with h = 10 and top = 8, copying starts at source
    // row 2.
    const int srcRow = h - top + r;  // top row of the kept part first
    const std::uint8_t* src = rows.data() + (static_cast<std::size_t>(srcRow) * w + left) * 4;
    std::copy(src, src + cw * 4, block.data() + static_cast<std::size_t>(r) * cw * 4);
  }
  // destY + top is the block's upper edge counted from the bottom; subtracting it from the height
  // gives its first row from the top, such as 100 - (10 + 20) = 70.
  texture.setPixels(destX + left, th - (destY + top), cw, ch, block.data());
  return true;
}

std::shared_ptr<Texture> ScreenCapture::capture(Rect screen) {
  const int x = roundPixel(screen.x), y = roundPixel(screen.y);
  // Must round exactly as readPixels() does, or the texture would not match the copied block. An
  // empty rectangle gets a 1 x 1 texture here, but readPixels() then refuses it and the result is
  // null.
  const int w = roundPixel(screen.x + screen.w) - x, h = roundPixel(screen.y + screen.h) - y;
  auto texture = createTexture(w, h);
  if (!readPixels(screen, *texture)) return nullptr;
  return texture;
}

std::shared_ptr<Sprite> ScreenCapture::captureSprite(Rect screen, Vec2 pivot, float pixelsPerUnit) {
  auto texture = capture(screen);
  if (!texture) return nullptr;
  return Sprite::fromTexture(texture, {}, pivot, pixelsPerUnit, "capture");
}

bool ScreenCapture::savePng(const std::string& path) {
  RenderSystem* rs = renderSystem("save PNG");
  return rs && rs->saveScreenshot(path);
}

}  // namespace vb
