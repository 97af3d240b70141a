/*
 * Turns a line mesh in world units into vertices of a draw list. Positions go through the list's
 * world-to-pixels transform, colours are multiplied by the tint and packed into bytes, and texture
 * coordinates are squeezed into the sprite's rectangle. The indices go in last, along with the
 * number of the first reserved vertex, because the mesh counts its own vertices from 0.
 */
#include "engine/render/line_draw.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/draw_list.h"
#include "engine/render/line_geometry.h"
#include "engine/render/line_material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace vb {

void drawLineMesh(DrawList& list, const LineMesh& mesh, const LineMaterial& material) {
  if (mesh.indices.empty()) return;
  const Texture* texture = nullptr;
  // Texture coordinates of the sprite's rectangle inside its texture.
  float u0 = 0, v0 = 0, du = 1, dv = 1;
  if (material.sprite && material.sprite->texture) {
    const Sprite& s = *material.sprite;
    texture = s.texture.get();
    // At least 1, so the divisions below hold for a texture without a size.
    float tw = static_cast<float>(std::max(1, texture->width())),
          th = static_cast<float>(std::max(1, texture->height()));
    // A rectangle without area stands for the whole texture. For a 64x32 texture, the rectangle
    // {16, 8, 32, 16} gives u0 = v0 = 0.25 and du = dv = 0.5.
    Rect r = s.rect.w > 0 && s.rect.h > 0 ? s.rect : Rect{0, 0, tw, th};
    u0 = r.x / tw;
    v0 = r.y / th;
    du = r.w / tw;
    dv = r.h / th;
  }
  const Affine2& toPixels = list.worldToPixels();
  const Color tint = material.tint;
  int first = 0;
  DrawVertex* out = list.reserveVertices(static_cast<int>(mesh.vertices.size()), first);
  // Most lines have one colour or change it slowly: convert a colour only when it differs from the last.
  Color last = mesh.vertices.empty() ? Color() : mesh.vertices.front().color;
  std::uint8_t rgba[4] = {Color::to8(last.r * tint.r), Color::to8(last.g * tint.g), Color::to8(last.b * tint.b),
                          Color::to8(last.a * tint.a)};
  for (const LineVertex& v : mesh.vertices) {
    Vec2 p = toPixels.apply(v.position);
    out->x = p.x;
    out->y = p.y;
    if (!(v.color == last)) {
      last = v.color;
      rgba[0] = Color::to8(last.r * tint.r);
      rgba[1] = Color::to8(last.g * tint.g);
      rgba[2] = Color::to8(last.b * tint.b);
      rgba[3] = Color::to8(last.a * tint.a);
    }
    out->r = rgba[0];
    out->g = rgba[1];
    out->b = rgba[2];
    out->a = rgba[3];
    out->u = u0 + v.uv.x * du;
    out->v = v0 + v.uv.y * dv;
    ++out;
  }
  list.addIndices(texture, mesh.indices.data(), static_cast<int>(mesh.indices.size()), first);
}

}  // namespace vb
