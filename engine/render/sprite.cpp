/*
 * Builds sprites from textures, filling in usable values for an empty rect or a density not above
 * 0, and places their rectangle around the pivot.
 */
#include "engine/render/sprite.h"

#include "engine/render/texture.h"

namespace vb {

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                            float pixelsPerUnit, std::string name) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  if (rect.w <= 0 || rect.h <= 0)
    rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->name = std::move(name);
  return s;
}

// A 200 x 100 pixel rect at density 100 with a centred pivot gives {-1, -0.5, 2, 1}.
Rect Sprite::localBounds() const {
  Vec2 sz = size();
  return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

}  // namespace vb
