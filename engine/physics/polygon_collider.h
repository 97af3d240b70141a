#pragma once
// A closed polygon through its points, convex or not (a non-convex outline is cut
// into convex pieces). Points are in the object's local units, around the offset.
#include <vector>

#include "engine/physics/collider.h"

namespace vb {

class PolygonCollider2D : public Collider {
  VB_COMPONENT(PolygonCollider2D, Collider)
 public:
  // Outline, in order (either winding), at least 3 points.
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

 protected:
  void buildShapes(const ShapeFrame& frame, ShapeList& out) const override;
  bool shapeFieldsChanged() const override { return points != builtPoints_; }
  void markShapeBuilt() override { builtPoints_ = points; }

 private:
  std::vector<Vec2> builtPoints_;
};

}  // namespace vb
