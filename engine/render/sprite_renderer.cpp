/*
 * Draws one sprite at its object's transform and reports its world bounds. submit() hands the
 * sprite and both flips to the draw list, while boundsWorld() applies the same flips itself before
 * the transform. Without a sprite, nothing is drawn and the bounds are those of the base Renderer.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_field.h"

namespace vb {

VB_REFLECT(SpriteRenderer) {
  r.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::submit(DrawList& list, const Camera&) {
  if (!sprite) return;
  list.sprite(*sprite, Affine2::fromAffine(transform().localToWorld()), Color32::from(color), flipX, flipY);
}

Rect SpriteRenderer::boundsWorld() const {
  if (!sprite) return Renderer::boundsWorld();
  Affine2 m = Affine2::fromAffine(transform().localToWorld());
  Rect b = sprite->localBounds();
  // Mirrors the span about the pivot at x = 0: x = -1, w = 3 covers -1..2 and becomes -2..1.
  if (flipX) b.x = -b.x - b.w;
  if (flipY) b.y = -b.y - b.h;
  // A rotated rectangle is not axis-aligned, so the box must enclose the four transformed corners.
  Vec2 c[4] = {m.apply({b.x, b.y}), m.apply({b.x + b.w, b.y}), m.apply({b.x + b.w, b.y + b.h}),
               m.apply({b.x, b.y + b.h})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 SpriteRenderer::sizeWorld() const {
  if (!sprite) return {};
  Vec3 s = transform().lossyScale();
  Vec2 size = sprite->size();
  return {size.x * s.x, size.y * s.y};
}

}  // namespace vb
