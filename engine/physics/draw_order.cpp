/*
 * Finds an object's sort key by climbing its parents to the first renderer, with a fallback key
 * when none has one.
 */
#include "engine/physics/draw_order.h"

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"

namespace vb {

SortKey drawKeyOf(const Object& object) {
  for (const Object* o = &object; o; o = o->parent())
    if (const Renderer* r = o->getComponent<Renderer>()) return r->sortKey();
  return {SortingLayers::defaultIndex(), 0, object.transform().position().z, 0};
}

}  // namespace vb
