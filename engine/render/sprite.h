#pragma once
// A sprite: a rectangle of a texture, a pivot and a density (texture pixels per
// world unit). Its size in world units is the rectangle divided by the density.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace vb {

class Texture;

class Sprite {
 public:
  // The texture the sprite shows.
  std::shared_ptr<Texture> texture;
  // The part of the texture shown, in texture pixels, origin top-left.
  Rect rect;
  // Point of the sprite that sits at the object's position, in 0..1 of the rect, origin bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  // Texture pixels per world unit.
  float pixelsPerUnit = 100;
  // Name (the file name without folder and extension for loaded sprites).
  std::string name;

  // A sprite of a texture; an empty rect means the whole texture.
  static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture, Rect rect = {},
                                             Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                             std::string name = {});

  // Size in world units.
  Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  // The rectangle the sprite covers around its pivot, in local world units.
  Rect localBounds() const;
};

}  // namespace vb
