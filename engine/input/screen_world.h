#pragma once
// Between screen pixels (origin bottom left) and the world, through the main camera.
#include "engine/core/math.h"

namespace vb {

struct Touch;

// The world point under a pixel position, on the main camera's plane (its z plus
// distance). Without a main camera: the pixel position itself, and one warning.
Vec3 screenToWorld(Vec2 pixels, float distance = 0);
// The pixel position of a world point; z is its distance in front of the main camera.
// Without a main camera: the point itself, and one warning.
Vec3 worldToScreen(Vec3 world);
// Where a finger is in the world (x, y on the main camera's plane).
Vec2 worldPosition(const Touch& touch);

}  // namespace vb
