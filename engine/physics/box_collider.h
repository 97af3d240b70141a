#pragma once
// A rectangle centred on the collider's offset.
#include "engine/physics/collider.h"

namespace vb {

class BoxCollider2D : public Collider {
  VB_COMPONENT(BoxCollider2D, Collider)
 public:
  // Width and height in the object's local units (before scale).
  Vec2 size{1, 1};

 protected:
  void buildShapes(const ShapeFrame& frame, ShapeList& out) const override;
  bool shapeFieldsChanged() const override { return size != builtSize_; }
  void markShapeBuilt() override { builtSize_ = size; }

 private:
  Vec2 builtSize_;
};

}  // namespace vb
