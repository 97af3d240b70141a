/*
 * Lays out a world's root canvases before each render and draws the overlay ones through a pass it
 * adds to the render system.
 */
#include "engine/ui/canvas_system.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"

namespace vb {

CanvasSystem* CanvasSystem::of(const World& world) { return world.system<CanvasSystem>(); }

void CanvasSystem::onBeforeRender(World& world) {
  for (Canvas* c : Canvas::rootCanvases(world)) c->layout();
  // Tried each frame until a render system exists; once set, render_ keeps the pass from being
  // added twice.
  if (!render_) {
    if (RenderSystem* r = world.system<RenderSystem>()) {
      render_ = r;
      r->addOverlay(overlayOrder, [this, &world](DrawList& list) { drawOverlays(world, list); });
    }
  }
}

void CanvasSystem::drawOverlays(const World& world, DrawList& list) {
  for (Canvas* c : Canvas::rootCanvases(world))
    if (c->drawsAsOverlay()) c->draw(list);
}

}  // namespace vb
