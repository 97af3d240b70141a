/*
 * Keeps a process-wide list of the living renderers and gives each one the key it is sorted by.
 * The constructor appends, the destructor leaves a hole, and compactRegistry() closes the holes
 * later, so destroying a renderer never shifts the others.
 */
#include "engine/render/renderer.h"

#include "engine/render/sorting_layers.h"
#include "engine/scene/reflect_impl.h"

namespace vb {
namespace {

struct Registry {
  std::vector<Renderer*> list;
  std::size_t holes = 0;
  std::uint64_t nextSerial = 1;
};

Registry& registryState() {
  static Registry r;
  return r;
}

}  // namespace

VB_REFLECT(Renderer) {
  r.field("sortingLayer", &Renderer::sortingLayer).field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::Renderer() {
  Registry& r = registryState();
  serial_ = r.nextSerial++;
  registryIndex_ = r.list.size();
  r.list.push_back(this);
}

Renderer::~Renderer() {
  Registry& r = registryState();
  if (registryIndex_ < r.list.size() && r.list[registryIndex_] == this) {
    r.list[registryIndex_] = nullptr;
    ++r.holes;
  }
}

const std::vector<Renderer*>& Renderer::registry() { return registryState().list; }

// Closes holes in place: with [A, null, B], B moves to slot 1 and its registryIndex_ must follow,
// since the destructor finds its entry by it.
void Renderer::compactRegistry() {
  Registry& r = registryState();
  if (r.holes == 0) return;
  std::size_t out = 0;
  for (Renderer* p : r.list)
    if (p) {
      p->registryIndex_ = out;
      r.list[out++] = p;
    }
  r.list.resize(out);
  r.holes = 0;
}

Rect Renderer::boundsWorld() const {
  Vec3 p = transform().position();
  return {p.x, p.y, 0, 0};
}

int Renderer::sortingLayerIndex() const {
  unsigned gen = SortingLayers::generation();
  // The name is compared as well because sortingLayer is a public field that can change without a
  // new generation.
  if (gen != cachedGeneration_ || cachedLayerName_ != sortingLayer) {
    cachedLayerName_ = sortingLayer;
    cachedLayerIndex_ = SortingLayers::indexOf(sortingLayer);
    cachedGeneration_ = gen;
  }
  return cachedLayerIndex_;
}

SortKey Renderer::sortKey() const {
  return {sortingLayerIndex(), sortingOrder, transform().localToWorld().t.z, serial_};
}

}  // namespace vb
