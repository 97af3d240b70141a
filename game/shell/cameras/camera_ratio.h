#pragma once
// Keeps one aspect ratio on any screen by shrinking the camera's viewport, and
// makes (or removes) the one background camera that clears the bars to black.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace vb {

class Camera;

class CameraRatio : public Component {
  VB_COMPONENT(CameraRatio, Component)
 public:
  // Width over height to keep (16:9 by default).
  float wantedAspectRatio = 1.7777778f;

  // The ratio in force for the statics below.
  static float wanted;
  // The fitted camera.
  static Handle<Camera> cam;
  // The camera that clears the bars; none while there are no bars.
  static Handle<Camera> backgroundCam;

  // Fits `cam` to the screen and adds or removes the background camera.
  static void SetCamera();
  // Viewport size and origin in pixels, truncated.
  static int screenHeight();
  static int screenWidth();
  static int xOffset();
  static int yOffset();
  // The viewport in pixels (origin bottom-left).
  static Rect screenRect();
  // The mouse position (pixels, bottom-left origin) relative to the viewport's origin.
  static Vec2 mousePosition();
  // The GUI mouse position (pixels, top-left origin) clamped to the viewport.
  static Vec2 guiMousePosition();
  // Forgets the statics (tests).
  static void resetStatics();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  int seenW_ = 0, seenH_ = 0;  // screen size of the last fit, to follow window resizes
};

}  // namespace vb
