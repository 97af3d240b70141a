/*
 * Finds the graphics under a screen point by walking the root canvases and their draw items from
 * last to first, so the topmost comes first. All the public queries go through cast, which takes
 * the point from screen pixels to the canvas and then into each graphic's local units.
 */
#include "engine/ui/ui_raycast.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_graphic.h"

namespace vb {
namespace {

// Hits in order, stopping after the first when firstOnly.
void cast(const World& world, Vec2 pixels, std::vector<UIRaycastHit>& hits, bool firstOnly) {
  // Scratch lists kept between calls to reuse their memory. A hitTest must not raycast again on
  // the same thread, as that would clear the lists being walked.
  static thread_local std::vector<UIDrawItem> items;
  static thread_local std::vector<UIClip> clips;
  std::vector<Canvas*> canvases = Canvas::rootCanvases(world);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    Vec2 point;
    if (!canvas->screenToWorld(pixels, point)) continue;
    items.clear();
    clips.clear();
    canvas->collect(items, clips);
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      UIGraphic* g = item->graphic;
      if (!g->raycastTarget) continue;
      // A negative clip index means that no mask applies; the clips are tested with the canvas
      // point, before the change to local units.
      if (item->clip >= 0 && !clips[static_cast<std::size_t>(item->clip)].contains(point)) continue;
      Vec3 local;
      // A transform that cannot be inverted has no local point, so its graphic is not hit.
      if (!g->transform().inverseTransformPoint({point.x, point.y, 0}, local)) continue;
      if (!g->hitTest(local.xy())) continue;
      hits.push_back({g, canvas, point});
      if (firstOnly) return;
    }
  }
}

}  // namespace

void raycastUI(const World& world, Vec2 pixels, std::vector<UIRaycastHit>& hits) {
  hits.clear();
  cast(world, pixels, hits, false);
}

std::vector<UIRaycastHit> raycastUI(const World& world, Vec2 pixels) {
  std::vector<UIRaycastHit> hits;
  cast(world, pixels, hits, false);
  return hits;
}

UIGraphic* topGraphicAt(const World& world, Vec2 pixels) {
  std::vector<UIRaycastHit> hits;
  cast(world, pixels, hits, true);
  return hits.empty() ? nullptr : hits.front().graphic;
}

bool isPointerOverUI(const World& world, Vec2 pixels) { return topGraphicAt(world, pixels) != nullptr; }

bool isPointerOverUI(const World& world) {
  const Input* input = Input::of(world);
  return input && isPointerOverUI(world, input->primaryPointer());
}

}  // namespace vb
