#pragma once
// Lays out every canvas of the world before drawing (frame step 7b) and draws
// the overlay canvases in one pass of the render system, after the cameras.
// Camera and world canvases are drawn by the cameras like other renderers.
#include "engine/core/system.h"

namespace vb {

class DrawList;
class RenderSystem;

class CanvasSystem : public System {
 public:
  // Where the UI pass sits among the render system's overlay passes (lower first).
  int overlayOrder = 0;

  // The canvas system of a world, or null when it has none.
  static CanvasSystem* of(const World& world);

  void onBeforeRender(World& world) override;
  // Draws the overlay canvases in order into a list whose world units are screen pixels.
  void drawOverlays(const World& world, DrawList& list);

 private:
  RenderSystem* render_ = nullptr;  // the render system the UI pass was added to
};

}  // namespace vb
