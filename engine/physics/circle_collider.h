#pragma once
// A circle around the collider's offset. Under a non-uniform scale the radius
// follows the larger of the x and y scales.
#include "engine/physics/collider.h"

namespace vb {

class CircleCollider2D : public Collider {
  VB_COMPONENT(CircleCollider2D, Collider)
 public:
  // Radius in the object's local units (before scale).
  float radius = 0.5f;

  // Radius in world units, after the object's scale.
  float worldRadius() const;

 protected:
  void buildShapes(const ShapeFrame& frame, ShapeList& out) const override;
  bool shapeFieldsChanged() const override { return radius != builtRadius_; }
  void markShapeBuilt() override { builtRadius_ = radius; }

 private:
  float builtRadius_ = 0;
};

}  // namespace vb
