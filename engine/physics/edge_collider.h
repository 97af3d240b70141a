#pragma once
// An open line through its points (walls, a glass outline); solid from both sides.
// Edges enclose no area: they never contain a point.
#include <vector>

#include "engine/physics/collider.h"

namespace vb {

class EdgeCollider2D : public Collider {
  VB_COMPONENT(EdgeCollider2D, Collider)
 public:
  // The line's points in the object's local units, at least 2.
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

 protected:
  void buildShapes(const ShapeFrame& frame, ShapeList& out) const override;
  bool shapeFieldsChanged() const override { return points != builtPoints_; }
  void markShapeBuilt() override { builtPoints_ = points; }
  bool hasArea() const override { return false; }

 private:
  std::vector<Vec2> builtPoints_;
};

}  // namespace vb
