/*
 * Copies an attachment with another picture and works out the size to draw.
 */
#include "engine/anim/attachment.h"

#include "engine/render/sprite.h"

namespace vb {

std::shared_ptr<Attachment> Attachment::cloneWithSprite(std::shared_ptr<const Sprite> picture) const {
  auto copy = std::make_shared<Attachment>(*this);
  copy->sprite = std::move(picture);
  copy->size = copy->sprite ? copy->sprite->size() : Vec2{};
  copy->spritePath.clear();
  return copy;
}

Vec2 Attachment::drawSize() const {
  Vec2 own = sprite ? sprite->size() : Vec2{};
  // Each axis falls back alone: size {2, 0} with a 3 by 4 sprite gives {2, 4}.
  return {size.x > 0 ? size.x : own.x, size.y > 0 ? size.y : own.y};
}

}  // namespace vb
