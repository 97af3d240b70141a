#pragma once
// What a slot shows: a picture (a sprite) placed in its bone's space.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace vb {

class Sprite;

struct Attachment {
  // Name the slot and the skin know it by.
  std::string name;
  // Path of the sprite in the asset folder ("sprites/skeletons/dancer/head.svg");
  // empty for a copy made in code.
  std::string spritePath;
  // Centre of the picture in the bone's space, world units.
  Vec2 offset;
  // Rotation of the picture in the bone's space, degrees counter-clockwise.
  float rotation = 0;
  // Size of the picture in world units; 0 on an axis takes the sprite's own size.
  Vec2 size;
  // Multiplies the slot colour.
  Color color;

  // The loaded picture; null until loaded, or when the file is missing.
  std::shared_ptr<const Sprite> sprite;

  // A copy that draws `picture` instead, at the picture's own size in world units.
  std::shared_ptr<Attachment> cloneWithSprite(std::shared_ptr<const Sprite> picture) const;
  // Size to draw, world units: `size`, with the sprite's own size filling a 0 axis.
  Vec2 drawSize() const;
};

}  // namespace vb
