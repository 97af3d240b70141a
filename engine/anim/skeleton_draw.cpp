/*
 * Turns a posed skeleton into quads or a bounding rectangle. Both paths share forEachShown, which
 * walks the slots in order and combines the caller's mapping, the bone's world matrix and the
 * attachment's own placement into one transform of the unit square. forEachSkeletonQuad adds
 * colour and texture coordinates, and drawSkeleton passes its quads to a draw list.
 */
#include "engine/anim/skeleton_draw.h"

#include <algorithm>

#include "engine/anim/attachment.h"
#include "engine/anim/skeleton.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace vb {

namespace {

// Same corner order as the uvs filled in forEachSkeletonQuad; change both together or pictures
// come out flipped or turned.
constexpr Vec2 kUnitSquare[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Maps the attachment's unit square (-0.5..0.5 on both axes) into skeleton space.
Affine2 attachmentToSkeleton(const Bone& bone, const Attachment& a, Vec2 size) {
  float r = a.rotation * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  // Scales first, then rotates, then offsets. At 90 degrees with size 2 by 1, corner (0.5, 0.5)
  // becomes (1, 0.5) and then (-0.5, 1) before the offset.
  Affine2 local{c * size.x, s * size.x, -s * size.y, c * size.y, a.offset.x, a.offset.y};
  return Affine2::fromAffine(bone.world()) * local;
}

// Calls fn(slot, attachment, unit square to target) for every attachment with an area.
template <class Fn>
void forEachShown(const Skeleton& skeleton, const Affine2& toTarget, Fn fn) {
  for (const SkeletonSlot& slot : skeleton.slots()) {
    const Attachment* a = slot.attachment().get();
    if (!a) continue;
    Vec2 size = a->drawSize();
    if (size.x == 0 || size.y == 0) continue;
    fn(slot, *a, toTarget * attachmentToSkeleton(slot.bone(), *a, size));
  }
}

}  // namespace

void forEachSkeletonQuad(const Skeleton& skeleton, const Affine2& skeletonToTarget, Color tint,
                         const std::function<void(const SkeletonQuad&)>& out) {
  SkeletonQuad q;
  forEachShown(skeleton, skeletonToTarget, [&](const SkeletonSlot& slot, const Attachment& a, const Affine2& unit) {
    Color color = multiply(multiply(slot.color, a.color), tint);
    if (color.a <= 0) return;
    // q is reused for each slot, so these resets keep a plain box from inheriting the last
    // sprite's texture. The callback must copy what it wants to keep.
    q.texture = nullptr;
    for (int i = 0; i < 4; ++i) q.uvs[i] = {};
    if (a.sprite) {
      const Sprite& sp = *a.sprite;
      const Texture* tex = sp.texture.get();
      if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
      // Pixels to 0..1: on a texture 64 wide, a rect at x 16 with width 32 gives u from 0.25 to
      // 0.75.
      float iw = 1.0f / static_cast<float>(tex->width()), ih = 1.0f / static_cast<float>(tex->height());
      float u0 = sp.rect.x * iw, u1 = (sp.rect.x + sp.rect.w) * iw;
      float vTop = sp.rect.y * ih, vBottom = (sp.rect.y + sp.rect.h) * ih;
      q.texture = tex;
      q.uvs[0] = {u0, vBottom};
      q.uvs[1] = {u1, vBottom};
      q.uvs[2] = {u1, vTop};
      q.uvs[3] = {u0, vTop};
    }
    for (int i = 0; i < 4; ++i) q.corners[i] = unit.apply(kUnitSquare[i]);
    q.color = Color32::from(color);
    out(q);
  });
}

void drawSkeleton(DrawList& list, const Skeleton& skeleton, const Affine2& skeletonToWorld, Color tint) {
  forEachSkeletonQuad(skeleton, skeletonToWorld, tint, [&list](const SkeletonQuad& q) {
    list.quad(q.corners, q.texture ? q.uvs : nullptr, q.color, q.texture);
  });
}

bool skeletonBounds(const Skeleton& skeleton, const Affine2& skeletonToTarget, Rect& out) {
  bool any = false;
  Vec2 lo, hi;
  forEachShown(skeleton, skeletonToTarget, [&](const SkeletonSlot&, const Attachment&, const Affine2& unit) {
    for (Vec2 corner : kUnitSquare) {
      Vec2 p = unit.apply(corner);
      // The first corner seeds both limits, so the origin is not counted in by accident. Fully
      // transparent attachments count, as there is no colour test here.
      if (!any) lo = hi = p;
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      any = true;
    }
  });
  out = any ? Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y} : Rect{};
  return any;
}

}  // namespace vb
