#pragma once
// Which UI graphics are under a screen point: raycast-target graphics of active
// objects on root canvases, tested in reverse draw order (topmost first), inside
// the masks above them.
#include <vector>

#include "engine/core/math.h"

namespace vb {

class Canvas;
class UIGraphic;
class World;

struct UIRaycastHit {
  UIGraphic* graphic = nullptr;  // the graphic hit
  Canvas* canvas = nullptr;      // its root canvas
  Vec2 world;                    // the point on the canvas, world units
};

// Every graphic under a point in screen pixels (origin bottom-left), topmost first.
void raycastUI(const World& world, Vec2 pixels, std::vector<UIRaycastHit>& hits);
std::vector<UIRaycastHit> raycastUI(const World& world, Vec2 pixels);
// The topmost graphic under the point, or null.
UIGraphic* topGraphicAt(const World& world, Vec2 pixels);
// True when at least one UI graphic is under the point.
bool isPointerOverUI(const World& world, Vec2 pixels);
// The same for the primary pointer (the first finger down, else the mouse); false without input.
bool isPointerOverUI(const World& world);

}  // namespace vb
