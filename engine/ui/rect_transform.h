#pragma once
// The rectangle of a UI element, placed in its parent's rectangle by anchors and
// a pivot. The object's Transform stays the source of truth for position, rotation
// and scale: the anchored position is read from and written to its local position,
// so tweens and code that move the object move the element.
//
// Units are canvas units (one pixel of the reference resolution). The anchor
// reference point is where the pivot sits when the anchored position is (0, 0):
// the point lerp(anchorMin, anchorMax, pivot) of the parent's rectangle. When the
// parent's rectangle changes size, the layout pass moves the element so that its
// anchored position stays what it was.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace vb {

class Canvas;

// The anchored position an element takes when it is created: (0, 0), at its anchors,
// unless the scene gives another. Copies carry it only until it is applied.
struct PendingPosition {
  Vec2 value;       // canvas units
  bool set = true;  // not yet applied
};

class RectTransform : public Component {
  VB_COMPONENT(RectTransform, Component)
 public:
  // Lower-left anchor as fractions of the parent's rectangle (0..1 on each axis).
  Vec2 anchorMin{0.5f, 0.5f};
  // Upper-right anchor as fractions of the parent's rectangle.
  Vec2 anchorMax{0.5f, 0.5f};
  // Point of the rectangle that sits at the object's position, as fractions of its size.
  Vec2 pivot{0.5f, 0.5f};
  // Size minus the size of the anchor box (the size itself when both anchors are equal), canvas units.
  Vec2 sizeDelta{100, 100};

  // The pivot's offset from the anchor reference point, canvas units.
  Vec2 anchoredPosition() const;
  // Moves the object so its pivot sits this far from the anchor reference point.
  void setAnchoredPosition(Vec2 position);
  // The same for one axis (what a tween of the vertical anchored position sets).
  void setAnchoredX(float x);
  void setAnchoredY(float y);

  // Size of the rectangle in canvas units.
  Vec2 size() const;
  // The rectangle in the object's local space: x, y is the lower-left corner (-pivot * size).
  Rect rect() const;
  // Offsets of the lower-left and upper-right corners from their anchors, canvas units.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  // Move one corner to this offset from its anchor; the other corner stays.
  void setOffsetMin(Vec2 offset);
  void setOffsetMax(Vec2 offset);

  // Setters that also move or resize the children at once (writing the fields
  // directly takes effect at the next layout pass). Each keeps the anchored position.
  void setSizeDelta(Vec2 delta);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 pivot);
  // Makes the rectangle this size with the current anchors.
  void setSize(Vec2 size);
  // Fills the parent: anchors (0, 0)-(1, 1), zero offsets.
  void stretchToParent();

  // The four corners in world units: lower-left, upper-left, upper-right, lower-right.
  void worldCorners(Vec3 out[4]) const;
  // Centre of the rectangle in world units.
  Vec3 worldCenter() const;
  // A world point in the rectangle's local space; false when the transform has no inverse.
  bool worldToLocal(Vec3 world, Vec2& local) const;
  // A screen point (pixels, origin bottom-left) in local space, through this element's
  // canvas; false when the element is on no canvas or the point misses the canvas's camera.
  bool screenToLocal(Vec2 pixels, Vec2& local) const;
  // Whether a screen point falls inside the rectangle.
  bool containsScreenPoint(Vec2 pixels) const;

  // The rectangle of an object, or null (a quicker getComponent<RectTransform>()).
  static RectTransform* on(const Object& object);
  // The parent's rectangle, or null when the parent has none.
  RectTransform* parentRect() const;
  // The nearest canvas on this object or above it.
  Canvas* canvas() const;

  // Layout pass: applies a pending anchored position from a scene file and moves the
  // element when its anchor reference point changed since the last pass.
  void refit();
  // Refits the children's rectangles, and theirs, in order.
  void refitChildren();

 protected:
  void onCreate() override;

 private:
  Vec2 anchorReference() const;  // computed from the parent's rectangle now
  Vec2 cachedReference() const;  // the one the local position is measured from
  void applyPending() const;

  // A scene file's anchoredPosition, applied to the transform on first use.
  mutable PendingPosition pending_;
  mutable Vec2 reference_;
  mutable const Object* referenceParent_ = nullptr;
  mutable bool referenceValid_ = false;
};

}  // namespace vb
