/*
 * Collects a graphic's triangles in one vertex list and one index list, and groups them into runs
 * by texture. Each add call appends its vertices, then indices shifted by the vertex count before
 * the call, then extends or opens a batch.
 */
#include "engine/ui/ui_mesh.h"

namespace vb {

void UIMesh::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

// Call this after the indices are appended, as the start is counted back from the end: 18 indices
// with 6 new ones start at 12. Only the last batch can grow, which keeps the drawing order.
void UIMesh::batchFor(const Texture* texture, int indexCount) {
  if (!batches_.empty() && batches_.back().texture == texture) {
    batches_.back().indexCount += indexCount;
    return;
  }
  batches_.push_back({texture, static_cast<int>(indices_.size()) - indexCount, indexCount});
}

void UIMesh::addRect(const Texture* texture, Rect r, Rect uv, Color32 color) {
  const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
  // Positions run up and v runs down, so the bottom corners take the larger v.
  const Vec2 uvs[4] = {{uv.x, uv.y + uv.h}, {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}};
  addQuad(texture, corners, uvs, color);
}

void UIMesh::addQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color32 color) {
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs ? uvs[i] : Vec2{}, color});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  batchFor(texture, 6);
}

void UIMesh::addTriangles(const Texture* texture, const UIVertex* vertices, int vertexCount, const int* indices,
                          int indexCount) {
  if (vertexCount <= 0 || indexCount < 3) return;
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  // Trailing indices that make no whole triangle are ignored: of 8, 6 are read.
  int whole = indexCount - indexCount % 3;
  int added = 0;
  for (int i = 0; i < whole; i += 3) {
    if (indices[i] < 0 || indices[i] >= vertexCount || indices[i + 1] < 0 || indices[i + 1] >= vertexCount ||
        indices[i + 2] < 0 || indices[i + 2] >= vertexCount)
      continue;  // a triangle pointing outside the vertices is dropped
    for (int k = 0; k < 3; ++k) indices_.push_back(base + indices[i + k]);
    added += 3;
  }
  if (added > 0) batchFor(texture, added);
}

}  // namespace vb
