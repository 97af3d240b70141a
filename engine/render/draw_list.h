#pragma once
// What renderers hand to the render system: triangles with colours (and
// optionally a texture), given in world units. The list turns each vertex into
// pixels as it is added, with the camera's world-to-pixel mapping, and batches
// consecutive triangles that share a texture.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace vb {

class Texture;
class Sprite;

// A vertex in pixels (origin top-left), laid out like SDL_Vertex.
struct DrawVertex {
  float x = 0, y = 0;                               // pixels, origin top-left of the surface
  std::uint8_t r = 255, g = 255, b = 255, a = 255;  // straight-alpha colour
  float u = 0, v = 0;                               // texture coordinates in 0..1
};

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // this after o (apply o first).
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // The x, y block of a 3D affine matrix (z is dropped).
  static Affine2 fromAffine(const Affine& m) { return {m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.t.x, m.t.y}; }
};

// A run of triangles drawn with one texture (null: untextured).
struct DrawBatch {
  const Texture* texture = nullptr;
  int firstIndex = 0;  // into DrawList::indices()
  int indexCount = 0;
};

// 8-bit straight-alpha colour.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color32 from(const Color& c) { return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)}; }
  // A 0..1 channel to 0..255, rounded (cheaper than lround on the per-vertex path).
  static std::uint8_t to8(float v) {
    v = v > 0 ? (v < 1 ? v : 1) : 0;  // NaN becomes 0
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
  }
};

class DrawList {
 public:
  // Starts a pass with this world-to-pixel mapping; keeps the allocated memory.
  void begin(const Affine2& worldToPixels);
  // The mapping from world units to pixels of the current pass.
  const Affine2& worldToPixels() const { return toPixels_; }
  // Pixels per world unit of the current pass (along x).
  float pixelsPerUnit() const;

  // One triangle; positions in world units. Null texture: untextured.
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color32 color, const Texture* texture = nullptr, Vec2 uvA = {}, Vec2 uvB = {},
                Vec2 uvC = {});
  // A quad a-b-c-d (in order around it) with texture coordinates per corner.
  void quad(const Vec2 corners[4], const Vec2 uvs[4], Color32 color, const Texture* texture);
  // An untextured quad with one colour.
  void quad(const Vec2 corners[4], Color32 color);
  // A sprite's rectangle placed by a local-to-world mapping, tinted, optionally mirrored.
  void sprite(const Sprite& sprite, const Affine2& localToWorld, Color32 tint, bool flipX = false, bool flipY = false);
  // A mesh: vertexCount positions (world units), texture coordinates (may be null when
  // untextured) and colours (null: all `color`), then indices into them, three a triangle.
  void mesh(const Texture* texture, const Vec2* positions, const Vec2* uvs, const Color32* colors, int vertexCount,
            const int* indices, int indexCount, Color32 color = {});

  // Low level: room for n vertices in pixels; their indices follow with addIndices.
  // Returns the first vertex and its number.
  DrawVertex* reserveVertices(int n, int& firstVertex);
  void addIndices(const Texture* texture, const int* indices, int count, int baseVertex);

  // What was added since begin().
  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  // Triangles added since begin().
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

  // Appends the contents of another list (already in pixels).
  void append(const DrawList& other);
  // Drops what was added; keeps the mapping and the memory.
  void clear();

 private:
  void batchFor(const Texture* texture, int indexCount);

  Affine2 toPixels_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawBatch> batches_;
};

}  // namespace vb
