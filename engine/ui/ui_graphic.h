#pragma once
// Base of everything a canvas draws: a colour, whether pointers hit it, and a
// mesh it fills each frame in its object's local units. Images, raw images and
// texts are graphics; so is anything else that draws on a canvas (a skeleton on
// the loading screen): derive from UIGraphic and fill the mesh.
//
//   void populateMesh(UIMesh& mesh, float pixelsPerUnit) override {
//     mesh.addTriangles(texture, vertices, n, indices, m);   // local units, y up
//   }
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace vb {

class Canvas;
class RectTransform;
class UIMesh;

class UIGraphic : public Component {
  VB_COMPONENT(UIGraphic, Component)
 public:
  // Colour multiplied with what is drawn (alpha included).
  Color color = Color::white();
  // Whether pointers hit this graphic (and so are over the UI here).
  bool raycastTarget = true;

  // Adds this frame's triangles in the object's local units. pixelsPerUnit is the
  // number of screen pixels one local unit covers (for texts rasterised to size).
  virtual void populateMesh(UIMesh& mesh, float pixelsPerUnit) = 0;
  // Whether a point in local units hits the graphic; by default, inside its rectangle.
  virtual bool hitTest(Vec2 local) const;
  // A local rectangle that holds everything populateMesh will draw, so that a mask can
  // skip the graphic without building its mesh; false (the default) when not known.
  virtual bool meshBounds(Rect& local) const;

  // The rectangle of this object (added at creation when missing).
  RectTransform* rectTransform() const;
  // The nearest canvas on this object or above it; null when the graphic is on none.
  Canvas* canvas() const;

  // Multiplier applied over color by interactive components (a pressed button's look).
  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }
  // The colour vertices are drawn with: color times tint.
  Color drawColor() const;

 protected:
  void onCreate() override;

 private:
  Color tint_ = Color::white();
  mutable Handle<RectTransform> rect_;
};

}  // namespace vb
