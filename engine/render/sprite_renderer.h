#pragma once
// Draws a sprite at its object: the object's world transform places, rotates,
// scales and (with negative scale) mirrors the sprite's rectangle.
#include <memory>

#include "engine/render/renderer.h"

namespace vb {

class Sprite;

class SpriteRenderer : public Renderer {
  VB_COMPONENT(SpriteRenderer, Renderer)
 public:
  // The sprite shown; none draws nothing.
  std::shared_ptr<Sprite> sprite;
  // Tint multiplied with the sprite's pixels (alpha included).
  Color color = Color::white();
  // Mirror along the sprite's x / y axis (about the pivot).
  bool flipX = false;
  bool flipY = false;

  void submit(DrawList& list, const Camera& camera) override;
  Rect boundsWorld() const override;
  // The sprite's size in world units times the object's world scale (0 when no sprite).
  Vec2 sizeWorld() const;
};

}  // namespace vb
