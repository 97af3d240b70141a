#pragma once
// A wide polyline through a list of points: width and colour from the start
// values to the end values along its length, round or mitred corners, round or
// flat ends, drawn with a material in its sorting layer and order.
#include <vector>

#include "engine/render/line_geometry.h"
#include "engine/render/line_material.h"
#include "engine/render/renderer.h"

namespace vb {

class LineRenderer : public Renderer {
  VB_COMPONENT(LineRenderer, Renderer)
 public:
  // The points in order, world units: in world space, or in the object's own space
  // when useWorldSpace is false (the line then moves, turns and scales with the object).
  std::vector<Vec3> positions;
  // Whether `positions` are world points or points of the object's space.
  bool useWorldSpace = true;
  // Full width at the first and at the last point, world units.
  float startWidth = 1;
  float endWidth = 1;
  // Colour at the first and at the last point.
  Color startColor = Color::white();
  Color endColor = Color::white();
  // Vertices added on the outside of each corner to round it (all of them at turns of 90
  // degrees or more, proportionally fewer, at least one, at gentler turns); 0 mitres corners.
  int numCornerVertices = 0;
  // Vertices on each end to round it; 0 cuts the ends square.
  int numCapVertices = 0;
  // Texture and tint.
  LineMaterial material;

  // Number of points.
  int positionCount() const { return static_cast<int>(positions.size()); }
  // Grows or shrinks the list keeping the points that stay; new points are at the origin.
  void setPositionCount(int count);
  // The point at index (the origin, with a warning, when out of range).
  Vec3 getPosition(int index) const;
  // Moves one point; an index out of range logs a warning and changes nothing.
  void setPosition(int index, Vec3 point);
  void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
  // Same width at both ends, world units.
  void setWidth(float width) { startWidth = endWidth = width; }
  // Same colour at both ends.
  void setColor(Color color) { startColor = endColor = color; }

  // The line's triangles in world units, as they are drawn now. Built again only when the
  // points (in world units), widths, colours or shape changed since the last call.
  const LineMesh& buildMesh();

  void submit(DrawList& list, const Camera& camera) override;
  Rect boundsWorld() const override;

 private:
  // What the mesh was built from.
  struct Built {
    float startWidth = 0, endWidth = 0;
    Color startColor, endColor;
    int corners = -1, caps = -1;
    bool operator==(const Built&) const = default;
  };
  std::vector<Vec2> worldPoints_;
  std::vector<Vec2> builtPoints_;
  Built built_;
  std::vector<LinePoint> linePoints_;
  LineMesh mesh_;
};

}  // namespace vb
