#pragma once
// Triangles a UI graphic fills each frame, in the local units of its object (the
// space of its rectangle, y up). The canvas places them with the object's world
// transform, clips them to the masks above and hands them to the draw list.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace vb {

class Texture;

struct UIVertex {
  Vec2 position;  // local units of the graphic's object
  Vec2 uv;        // texture coordinates in 0..1, v down from the top of the texture
  Color32 color;  // straight-alpha colour
};

// A run of triangles drawn with one texture (null: untextured).
struct UIMeshBatch {
  const Texture* texture = nullptr;
  int firstIndex = 0;
  int indexCount = 0;
};

class UIMesh {
 public:
  void clear();
  bool empty() const { return indices_.empty(); }

  // A rectangle in local units showing the part `uv` of a texture (fractions, origin top-left).
  void addRect(const Texture* texture, Rect rect, Rect uv, Color32 color);
  // A quad a-b-c-d (in order around it) with texture coordinates per corner.
  void addQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color32 color);
  // Triangles: vertices, then indices into them, three a triangle.
  void addTriangles(const Texture* texture, const UIVertex* vertices, int vertexCount, const int* indices,
                    int indexCount);

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<UIMeshBatch>& batches() const { return batches_; }

 private:
  void batchFor(const Texture* texture, int indexCount);

  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
  std::vector<UIMeshBatch> batches_;
};

}  // namespace vb
