#include "engine/render/line_draw.h"

#include <algorithm>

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
    float tw = static_cast<float>(std::max(1, texture->width())),
          th = static_cast<float>(std::max(1, texture->height()));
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
  for (const LineVertex& v : mesh.vertices) {
    Vec2 p = toPixels.apply(v.position);
    out->x = p.x;
    out->y = p.y;
    out->r = Color::to8(v.color.r * tint.r);
    out->g = Color::to8(v.color.g * tint.g);
    out->b = Color::to8(v.color.b * tint.b);
    out->a = Color::to8(v.color.a * tint.a);
    out->u = u0 + v.uv.x * du;
    out->v = v0 + v.uv.y * dv;
    ++out;
  }
  list.addIndices(texture, mesh.indices.data(), static_cast<int>(mesh.indices.size()), first);
}

}  // namespace vb
