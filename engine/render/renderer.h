#pragma once
// Base of everything the cameras draw. A renderer adds its triangles to a draw
// list in world units; the render system sorts renderers by their sort key and
// batches the result. Skeletons, particles, lines and text are all renderers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sort_key.h"

namespace vb {

class Camera;
class DrawList;

class Renderer : public Component {
  VB_COMPONENT(Renderer, Component)
 public:
  // Name of the sorting layer (see SortingLayers); unknown names sort as "Default".
  std::string sortingLayer = "Default";
  // Order within the sorting layer; higher is drawn on top.
  int sortingOrder = 0;

  Renderer();
  ~Renderer() override;

  // Adds this renderer's triangles for a camera (called only when active and enabled).
  virtual void submit(DrawList& list, const Camera& camera) = 0;
  // The axis-aligned rectangle covered in world units (x, y); empty at the position when nothing is drawn.
  virtual Rect boundsWorld() const;

  // Position of sortingLayer in the project order (cached).
  int sortingLayerIndex() const;
  // The key the render system sorts by.
  SortKey sortKey() const;
  // True when `a` is drawn over `b` (for "topmost" picks).
  static bool drawsOver(const Renderer& a, const Renderer& b) { return drawnOver(a.sortKey(), b.sortKey()); }

  // Every renderer that exists, in creation order (null entries are removed ones). Render room only.
  static const std::vector<Renderer*>& registry();
  // Drops removed entries from the registry; keeps the order.
  static void compactRegistry();

 private:
  std::uint64_t serial_ = 0;
  std::size_t registryIndex_ = 0;
  mutable std::string cachedLayerName_;
  mutable int cachedLayerIndex_ = 0;
  mutable unsigned cachedGeneration_ = ~0u;
};

}  // namespace vb
