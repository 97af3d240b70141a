#pragma once
// Drawing a posed skeleton: each slot's attachment, in draw order, as one quad
// (textured by its sprite, or a plain box when it has none). The world renderer
// puts the quads in a draw list, a UI graphic in its mesh; they differ only in
// the mapping they pass and where the quads go.
#include <functional>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace vb {

class Skeleton;
class Texture;

// One attachment to draw: corners counter-clockwise from the picture's lower
// left, texture coordinates per corner (origin top-left of the texture), a null
// texture for a plain box, and the straight-alpha colour.
struct SkeletonQuad {
  Vec2 corners[4];
  Vec2 uvs[4];
  const Texture* texture = nullptr;
  Color32 color;
};

// Calls `out` for every attachment shown, back to front. `skeletonToTarget` maps
// skeleton space to the units of the caller; `tint` multiplies every slot's colour.
void forEachSkeletonQuad(const Skeleton& skeleton, const Affine2& skeletonToTarget, Color tint,
                         const std::function<void(const SkeletonQuad&)>& out);
// Adds the skeleton's triangles to a draw list; `skeletonToWorld` maps skeleton space to its world units.
void drawSkeleton(DrawList& list, const Skeleton& skeleton, const Affine2& skeletonToWorld, Color tint);
// The rectangle the attachments cover after `skeletonToTarget`; false when nothing is shown.
bool skeletonBounds(const Skeleton& skeleton, const Affine2& skeletonToTarget, Rect& out);

}  // namespace vb
