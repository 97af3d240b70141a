/*
 * Draws text as one textured quad whose image comes from the shared TextCache. submit() picks the
 * raster size from the font size, the object's scale and the list's pixels per unit, then converts
 * the image size back to world units. boundsWorld() measures at a fixed size instead, so the
 * bounds need no camera and no rasterising. Both place the block through placeBlock().
 */
#include "engine/render/text_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_cache.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect_impl.h"

VB_ENUM_NAMES(vb::TextAlignment, "Left", "Center", "Right");

namespace vb {
namespace {

// Pixel size used to measure text for bounds.
constexpr int kMeasureSize = 64;
// Text is never rasterised larger than this many pixels per em.
constexpr int kMaxPixelSize = 256;

// Fraction of the block's width left of the object: a block 4 wide spans 0..4, -2..2 or -4..0.
float pivotXOf(TextAlignment a) { return a == TextAlignment::Left ? 0.0f : a == TextAlignment::Center ? 0.5f : 1.0f; }

// The corners of a w x h block placed by its pivot, through a local-to-world map.
void placeBlock(const Affine2& m, float w, float h, TextAlignment align, Vec2 out[4]) {
  float x0 = -pivotXOf(align) * w, y0 = -0.5f * h;
  out[0] = m.apply({x0, y0});
  out[1] = m.apply({x0 + w, y0});
  out[2] = m.apply({x0 + w, y0 + h});
  out[3] = m.apply({x0, y0 + h});
}

}  // namespace

VB_REFLECT(TextRenderer) {
  r.field("text", &TextRenderer::text)
      .field("fontSize", &TextRenderer::fontSize)
      .field("color", &TextRenderer::color)
      .field("alignment", &TextRenderer::alignment)
      .field("bold", &TextRenderer::bold);
}

void TextRenderer::submit(DrawList& list, const Camera&) {
  // Written as a negated comparison so that a NaN size is rejected too; the pixel test below does
  // the same.
  if (text.empty() || !(fontSize > 0)) return;
  Affine2 m = Affine2::fromAffine(transform().localToWorld());
  // A vector length, so rotation and mirroring leave the raster size alone: (0, -2) gives 2.
  float scaleY = std::sqrt(m.c * m.c + m.d * m.d);
  float pixels = fontSize * scaleY * list.pixelsPerUnit();
  if (!(pixels >= 1)) return;
  int size = std::min(kMaxPixelSize, static_cast<int>(std::lround(pixels)));
  // The draw list gets a raw pointer, so the member holds a reference that outlives eviction from
  // the cache.
  texture_ = TextCache::global().get(text, bold, size, static_cast<int>(alignment));
  if (!texture_) return;
  // Uses the capped size, so large text keeps its world size: at 512 pixels per em the image is
  // made at 256 and stretched twofold.
  float unitsPerPixel = fontSize / static_cast<float>(size);
  Vec2 corners[4];
  placeBlock(m, texture_->width() * unitsPerPixel, texture_->height() * unitsPerPixel, alignment, corners);
  // The first two corners have the smallest local y and take v = 1, the bottom row of the image.
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  list.quad(corners, uvs, Color32::from(color), texture_.get());
}

Rect TextRenderer::boundsWorld() const {
  int w = 0, h = 0;
  if (text.empty() || !TextCache::global().measure(text, bold, kMeasureSize, w, h)) return Renderer::boundsWorld();
  // With fontSize 2 a measured pixel is 2 / 64 units, so 128 pixels span 4 units.
  float unitsPerPixel = fontSize / kMeasureSize;
  Vec2 c[4];
  placeBlock(Affine2::fromAffine(transform().localToWorld()), w * unitsPerPixel, h * unitsPerPixel, alignment, c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace vb
