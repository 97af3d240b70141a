/*
 * Turns shapes given in world units into pixel vertices, indices and texture batches. begin() sets
 * the mapping that later shapes go through; each shape then reserves its vertices, writes them in
 * pixels and passes shape-relative indices to addIndices(), which shifts them and extends or opens
 * a batch. The batches cover the index array in order and without gaps, so indices and batches
 * must grow together. append() joins lists whose vertices are already in pixels, so it applies no
 * mapping.
 */
#include "engine/render/draw_list.h"

#include <cmath>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace vb {

void DrawList::begin(const Affine2& worldToPixels) {
  toPixels_ = worldToPixels;
  clear();
}

void DrawList::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

// The length of the mapped x unit vector, which rotation doesn't change: a = 0, b = 60 still gives
// 60.
float DrawList::pixelsPerUnit() const { return std::sqrt(toPixels_.a * toPixels_.a + toPixels_.b * toPixels_.b); }

// Call this after the indices are in place, because the start is counted back from the end: 12
// indices with 6 new ones start at 6. Only the last batch may grow; joining an earlier one would
// change the drawing order.
void DrawList::batchFor(const Texture* texture, int indexCount) {
  if (!batches_.empty() && batches_.back().texture == texture) {
    batches_.back().indexCount += indexCount;
    return;
  }
  batches_.push_back({texture, static_cast<int>(indices_.size()) - indexCount, indexCount});
}

// The pointer holds only until the next vertices are added, since growing the vector can move its
// storage. Fill the vertices before reserving more.
DrawVertex* DrawList::reserveVertices(int n, int& firstVertex) {
  firstVertex = static_cast<int>(vertices_.size());
  vertices_.resize(vertices_.size() + static_cast<size_t>(n));
  return vertices_.data() + firstVertex;
}

void DrawList::addIndices(const Texture* texture, const int* indices, int count, int baseVertex) {
  const size_t at = indices_.size();
  indices_.resize(at + static_cast<size_t>(count));
  int* out = indices_.data() + at;
  // Indices arrive relative to the shape: 0, 1, 2 with baseVertex 4 become 4, 5, 6.
  for (int i = 0; i < count; ++i) out[i] = indices[i] + baseVertex;
  if (!batches_.empty() && batches_.back().texture == texture)
    batches_.back().indexCount += count;
  else
    batches_.push_back({texture, static_cast<int>(at), count});
}

namespace {

inline void setVertex(DrawVertex& v, Vec2 p, Color32 c, Vec2 uv) {
  v.x = p.x;
  v.y = p.y;
  v.r = c.r;
  v.g = c.g;
  v.b = c.b;
  v.a = c.a;
  v.u = uv.x;
  v.v = uv.y;
}

// Two ways to split a quad with corners 0 to 3 in order around it: along the diagonal 0-2, or
// along 1-3.
const int kQuadIndices02[6] = {0, 1, 2, 0, 2, 3};
const int kQuadIndices13[6] = {0, 1, 3, 1, 2, 3};

// SDL's software renderer draws two triangles that form an upright rectangle as
// one exact copy when their shared diagonal runs from top-left to bottom-right
// (the other diagonal picks wrong texture columns), but that copy cannot turn
// the texture by 90 degrees. Quads whose texture runs upright in x take that
// diagonal; turned ones take the other and are drawn as two triangles.
inline const int* quadIndices(const DrawVertex* v) {
  // Corner 0 to corner 1 is the direction in which u runs; this asks whether it lies more across
  // than down in pixels.
  bool uAcross = std::fabs(v[1].x - v[0].x) >= std::fabs(v[1].y - v[0].y);
  float dx = v[2].x - v[0].x, dy = v[2].y - v[0].y;
  // Pixel y grows downwards, so equal signs mean that 0-2 falls from left to right. An upright
  // sprite with corner 0 at (0, 10) and corner 2 at (10, 0) gives -100, so false, and the split
  // runs along 1-3.
  bool diagonal02Down = dx * dy >= 0;
  return diagonal02Down == uAcross ? kQuadIndices02 : kQuadIndices13;
}

}  // namespace

void DrawList::triangle(Vec2 a, Vec2 b, Vec2 c, Color32 color, const Texture* texture, Vec2 uvA, Vec2 uvB, Vec2 uvC) {
  int first;
  DrawVertex* v = reserveVertices(3, first);
  setVertex(v[0], toPixels_.apply(a), color, uvA);
  setVertex(v[1], toPixels_.apply(b), color, uvB);
  setVertex(v[2], toPixels_.apply(c), color, uvC);
  const int idx[3] = {0, 1, 2};
  addIndices(texture, idx, 3, first);
}

void DrawList::quad(const Vec2 corners[4], const Vec2 uvs[4], Color32 color, const Texture* texture) {
  int first;
  DrawVertex* v = reserveVertices(4, first);
  // Without texture coordinates each corner gets (0, 0).
  for (int i = 0; i < 4; ++i) setVertex(v[i], toPixels_.apply(corners[i]), color, uvs ? uvs[i] : Vec2{});
  addIndices(texture, quadIndices(v), 6, first);
}

void DrawList::quad(const Vec2 corners[4], Color32 color) { quad(corners, nullptr, color, nullptr); }

void DrawList::sprite(const Sprite& sprite, const Affine2& localToWorld, Color32 tint, bool flipX, bool flipY) {
  const Texture* tex = sprite.texture.get();
  // Also keeps the divisions by the texture size below from dividing by zero.
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
  Affine2 m = toPixels_ * localToWorld;
  // Negating the x column mirrors about the local origin, which is the pivot, so a flipped sprite
  // keeps its pivot in place.
  if (flipX) {
    m.a = -m.a;
    m.b = -m.b;
  }
  if (flipY) {
    m.c = -m.c;
    m.d = -m.d;
  }
  const float ppu = sprite.pixelsPerUnit;
  // The rectangle in local units around the pivot: 200 pixels wide at 100 per unit with pivot 0.5
  // spans -1 to 1.
  const float x0 = -sprite.pivot.x * sprite.rect.w / ppu, x1 = x0 + sprite.rect.w / ppu;
  const float y0 = -sprite.pivot.y * sprite.rect.h / ppu, y1 = y0 + sprite.rect.h / ppu;
  const float iw = 1.0f / static_cast<float>(tex->width()), ih = 1.0f / static_cast<float>(tex->height());
  const float u0 = sprite.rect.x * iw, u1 = (sprite.rect.x + sprite.rect.w) * iw;
  // v grows downwards, so the top edge has the smaller value: y = 16 and h = 32 in a texture 64
  // high give 0.25 and 0.75.
  const float vTop = sprite.rect.y * ih, vBottom = (sprite.rect.y + sprite.rect.h) * ih;

  int first;
  DrawVertex* v = reserveVertices(4, first);
  // Corners counter-clockwise from the bottom-left; texture rows run top down.
  const float ax = m.a * x0, bx = m.b * x0, ax1 = m.a * x1, bx1 = m.b * x1;
  const float cy = m.c * y0, dy = m.d * y0, cy1 = m.c * y1, dy1 = m.d * y1;
  setVertex(v[0], {ax + cy + m.tx, bx + dy + m.ty}, tint, {u0, vBottom});
  setVertex(v[1], {ax1 + cy + m.tx, bx1 + dy + m.ty}, tint, {u1, vBottom});
  setVertex(v[2], {ax1 + cy1 + m.tx, bx1 + dy1 + m.ty}, tint, {u1, vTop});
  setVertex(v[3], {ax + cy1 + m.tx, bx + dy1 + m.ty}, tint, {u0, vTop});
  addIndices(tex, quadIndices(v), 6, first);
}

void DrawList::mesh(const Texture* texture, const Vec2* positions, const Vec2* uvs, const Color32* colors,
                    int vertexCount, const int* indices, int indexCount, Color32 color) {
  // Leaves before anything is reserved, so no unused vertices stay behind.
  if (vertexCount <= 0 || indexCount <= 0) return;
  int first;
  DrawVertex* v = reserveVertices(vertexCount, first);
  for (int i = 0; i < vertexCount; ++i)
    setVertex(v[i], toPixels_.apply(positions[i]), colors ? colors[i] : color, uvs ? uvs[i] : Vec2{});
  addIndices(texture, indices, indexCount, first);
}

void DrawList::append(const DrawList& other) {
  // Taken before the insert, as the copied indices must be shifted by the number of vertices
  // already here.
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  // Going batch by batch lets the first one merge with this list's last batch when they share a
  // texture. The indices are added before batchFor(), which counts back from their end.
  for (const DrawBatch& b : other.batches_) {
    size_t at = indices_.size();
    indices_.resize(at + static_cast<size_t>(b.indexCount));
    for (int i = 0; i < b.indexCount; ++i) indices_[at + i] = other.indices_[b.firstIndex + i] + base;
    batchFor(b.texture, b.indexCount);
  }
}

}  // namespace vb
