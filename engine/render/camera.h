#pragma once
// An orthographic camera looking along +z. It shows `orthographicSize` world
// units above and below its position, in a viewport given in fractions of the
// screen (origin bottom-left). Cameras draw in order of depth, lowest first.
#include <climits>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace vb {

struct Affine2;

// What a camera does to its viewport before drawing.
enum class CameraClear {
  SolidColor,  // fill with backgroundColor
  DepthOnly,   // keep the pixels of earlier cameras
  Nothing,     // keep everything
};

class Camera : public Component {
  VB_COMPONENT(Camera, Component)
 public:
  // Half the height of the view in world units.
  float orthographicSize = 5;
  // Draw order among cameras, lower first (any int, down to INT_MIN).
  int depth = 0;
  // Viewport in fractions of the screen: x, y from the bottom-left, width, height.
  Rect viewport{0, 0, 1, 1};
  // How the viewport is cleared before drawing.
  CameraClear clearFlags = CameraClear::SolidColor;
  // Fill colour for CameraClear::SolidColor.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  // Object layers drawn (bit n = layer n); 0 draws nothing.
  std::uint32_t cullingMask = 0xFFFFFFFFu;

  // Cameras list themselves so the render system finds them without a search.
  Camera();
  ~Camera() override;

  // The first enabled camera on an active object tagged "MainCamera"; null when none.
  static Camera* main();

  // The viewport in pixels, origin bottom-left of the screen.
  Rect pixelRect() const;
  // Sets the viewport from a rectangle in pixels (origin bottom-left).
  void setPixelRect(Rect pixels);
  // Width over height of the viewport in pixels (1 when it has no size).
  float aspect() const;
  // Pixel position (origin bottom-left of the screen) to world; z is the camera's z plus `distance`.
  Vec3 screenToWorld(Vec2 pixelsBottomLeft, float distance = 0) const;
  // World point to pixels (origin bottom-left of the screen); z is the distance in front of the camera.
  Vec3 worldToScreen(Vec3 world) const;
  // Pixel position to viewport fractions (0..1 across the viewport) and back.
  Vec2 screenToViewport(Vec2 pixelsBottomLeft) const;
  Vec2 viewportToScreen(Vec2 fractions) const;
  // The world rectangle the camera shows (x, y; ignores rotation).
  Rect worldRect() const;
  // World units to pixels with the origin at the top-left of the screen (what draw lists use).
  Affine2 worldToPixelsTopLeft() const;
  // Pixels per world unit on screen.
  float pixelsPerUnit() const;
};

}  // namespace vb
