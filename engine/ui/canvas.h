#pragma once
// The root of a UI tree. Each frame before drawing it sizes and places its own
// rectangle from the screen (or its camera's viewport), lays out the rectangles
// below it, and draws their graphics in hierarchy order (later children on top).
//
// Screen-space overlay: world units are screen pixels with the origin at the
// bottom left; the canvas is drawn after every camera, canvases in order of
// sorting layer, then sortingOrder, then creation. Screen-space camera: the
// canvas covers its camera's view `planeDistance` in front of it and is sorted
// with the world's renderers by its sorting layer and order. World space: the canvas keeps the rectangle and
// transform it was given and is drawn by every camera like a sprite.
//
// A canvas inside another canvas is part of the outer one.
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/renderer.h"

namespace vb {

class Camera;
class RectTransform;
class UIGraphic;

enum class CanvasRenderMode {
  ScreenSpaceOverlay,  // over everything, in screen pixels
  ScreenSpaceCamera,   // in front of a camera, sorted with world renderers
  WorldSpace,          // an object of the world
};

// A region graphics are clipped to: the intersection of the rectangles of the
// masks above them, as half-planes in world units (a point p is inside when
// dot(normal, p) <= offset for every plane).
struct UIClip {
  struct Plane {
    Vec2 normal;
    float offset = 0;
  };
  std::vector<Plane> planes;
  // Whether a world point is inside every plane.
  bool contains(Vec2 world) const;
};

// One graphic to draw or hit, with the clip that applies to it (-1: none).
struct UIDrawItem {
  UIGraphic* graphic = nullptr;
  int clip = -1;  // index into the clips collected with it
};

class Canvas : public Renderer {
  VB_COMPONENT(Canvas, Renderer)
 public:
  // How the canvas is placed and drawn.
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  // Camera of a screen-space camera canvas (and the camera that turns screen points into
  // world points for a world-space one); none uses the main camera.
  Handle<Camera> worldCamera;
  // Distance in front of the camera of a screen-space camera canvas, world units.
  float planeDistance = 10;

  Canvas();
  ~Canvas() override;

  // The canvas's own rectangle (added when the object has none).
  RectTransform* rectTransform() const;
  // Screen pixels per canvas unit, from the scaler (1 without one).
  float scaleFactor() const { return scaleFactor_; }
  // False when this canvas is inside another one.
  bool isRootCanvas() const;
  // The outermost canvas this one belongs to.
  Canvas* rootCanvas();
  // The camera that draws a camera or world canvas, or that maps the screen for it; null for overlays.
  Camera* eventCamera() const;

  // True when the canvas is drawn over the cameras' output (an overlay, or a camera
  // canvas without a camera).
  bool drawsAsOverlay() const;

  // Sizes and places the canvas and lays out its rectangles (the canvas system does it
  // each frame before drawing).
  void layout();
  // A screen point (pixels, origin bottom-left) on the canvas plane in world units;
  // false when the point is outside the camera's viewport.
  bool screenToWorld(Vec2 pixels, Vec2& world) const;
  // Graphics of the tree in draw order and the clips they use.
  void collect(std::vector<UIDrawItem>& items, std::vector<UIClip>& clips) const;
  // Adds the canvas's triangles to a draw list whose world units are this canvas's world.
  void draw(DrawList& list);

  // Camera and world canvases draw through the cameras.
  void submit(DrawList& list, const Camera& camera) override;
  // The canvas's rectangle in world units.
  Rect boundsWorld() const override;

  // Every canvas of a world that draws by itself (root, active, enabled), in draw order.
  static std::vector<Canvas*> rootCanvases(const World& world);
  // True when `a` is drawn over `b` (both root canvases).
  static bool drawsOver(const Canvas& a, const Canvas& b);
  // Number of triangles the last draw added.
  int lastTriangleCount() const { return lastTriangles_; }

 protected:
  void onCreate() override;

 private:
  void place(bool complain);
  void placeRoot(bool complain);
  void collectFrom(const Object& o, std::vector<UIDrawItem>& items, std::vector<UIClip>& clips, int clip) const;

  float scaleFactor_ = 1;
  bool warnedNoCamera_ = false;
  int lastTriangles_ = 0;
  std::vector<UIDrawItem> items_;  // scratch of draw()
  std::vector<UIClip> clips_;
};

}  // namespace vb
