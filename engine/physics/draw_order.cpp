#include "engine/physics/draw_order.h"

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"

namespace vb {

DrawKey drawKeyOf(const Object& object) {
  for (const Object* o = &object; o; o = o->parent()) {
    if (const Renderer* r = o->getComponent<Renderer>()) {
      SortKey k = r->sortKey();
      return {k.layer, k.order, k.z};
    }
  }
  return {SortingLayers::defaultIndex(), 0, object.transform().position().z};
}

bool drawnAbove(const DrawKey& a, const DrawKey& b) {
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.order != b.order) return a.order > b.order;
  return a.z < b.z;
}

}  // namespace vb
