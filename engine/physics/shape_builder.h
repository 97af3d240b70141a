#pragma once
// Internal: turning a collider's fields into Box2D shapes in its body's frame.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vb {

// Maps a collider's local points into its body's frame: x' = a x + b y + tx, y' = c x + d y + ty.
struct ShapeFrame {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // The larger stretch of the two local axes (scales a radius).
  float maxScale() const;
  bool axisAligned() const { return b == 0 && c == 0; }
  bool isFinite() const;
};

// The shapes one collider is made of. `problem` says why none could be made.
struct ShapeList {
  std::vector<b2CircleShape> circles;
  std::vector<b2PolygonShape> polygons;
  std::vector<b2EdgeShape> edges;
  std::string problem;
  bool empty() const { return circles.empty() && polygons.empty() && edges.empty(); }
  void clear();
};

void addCircle(Vec2 localCenter, float localRadius, const ShapeFrame& frame, ShapeList& out);
void addBox(Vec2 localCenter, Vec2 localSize, const ShapeFrame& frame, ShapeList& out);
// A closed outline in local points, convex or not.
void addPolygon(const std::vector<Vec2>& localPoints, Vec2 offset, const ShapeFrame& frame, ShapeList& out);
// An open line.
void addEdges(const std::vector<Vec2>& localPoints, Vec2 offset, const ShapeFrame& frame, ShapeList& out);

// Triangles of a simple polygon (counter-clockwise), by ear clipping; indices into pts.
std::vector<int> triangulate(const std::vector<b2Vec2>& pts);

}  // namespace vb
