// The concrete collider shapes.
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/shape_builder.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

// Each reflected field is registered under a text name that matches its member.
VB_REFLECT(CircleCollider2D) { r.field("radius", &CircleCollider2D::radius); }
VB_REFLECT(BoxCollider2D) { r.field("size", &BoxCollider2D::size); }
VB_REFLECT(PolygonCollider2D) { r.field("points", &PolygonCollider2D::points); }
VB_REFLECT(EdgeCollider2D) { r.field("points", &EdgeCollider2D::points); }

// Passes local values only; the builder moves them into the body's frame.
void CircleCollider2D::buildShapes(const ShapeFrame& frame, ShapeList& out) const {
  addCircle(offset, radius, frame, out);
}

// Signs and the z scale don't matter: radius 0.5 under scale (2, -3, 9) gives 0.5 * 3 = 1.5.
float CircleCollider2D::worldRadius() const {
  Vec3 s = transform().lossyScale();
  return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

void BoxCollider2D::buildShapes(const ShapeFrame& frame, ShapeList& out) const { addBox(offset, size, frame, out); }

// The points go in as a closed outline, so the last one joins the first.
void PolygonCollider2D::buildShapes(const ShapeFrame& frame, ShapeList& out) const {
  addPolygon(points, offset, frame, out);
}

// Open line: the ends stay unjoined.
void EdgeCollider2D::buildShapes(const ShapeFrame& frame, ShapeList& out) const {
  addEdges(points, offset, frame, out);
}

}  // namespace vb
