#pragma once
// Triangles of a wide polyline: a width and a colour at every point, mitred or
// round corners, flat or round ends. Shared by the line and trail renderers.
#include <vector>

#include "engine/core/math.h"

namespace vb {

// One point of the polyline to build.
struct LinePoint {
  // Centre of the line at this point, in world units.
  Vec2 position;
  // Full width across the line at this point, in world units.
  float width = 1;
  // Vertex colour at this point.
  Color color;
  // Texture coordinate along the line at this point (0 at the start, 1 at the end).
  float u = 0;
};

// A vertex of the built mesh.
struct LineVertex {
  // World units.
  Vec2 position;
  // Colour of the line at this vertex.
  Color color;
  // Texture coordinates: u along the line, v across it (0 on the left edge, 1 on the right).
  Vec2 uv;
};

// Indexed triangles, counter-clockwise.
struct LineMesh {
  // Every vertex, world units.
  std::vector<LineVertex> vertices;
  // Three indices into `vertices` per triangle.
  std::vector<int> indices;

  // Empties the mesh, keeping its memory.
  void clear() {
    vertices.clear();
    indices.clear();
  }
  // Triangles in the mesh.
  std::size_t triangleCount() const { return indices.size() / 3; }
};

// How corners and ends are shaped.
struct LineShape {
  // Vertices added on the outside of each corner between the two edges at turns of 90
  // degrees or more; a gentler turn takes proportionally fewer (at least one), so the
  // rounding keeps its spacing. 0 mitres the corner.
  int cornerVertices = 0;
  // Vertices on each rounded end between its two edge vertices; 0 cuts the end square.
  int capVertices = 0;
};

// A mitre longer than this many half-widths is cut off (bevelled).
inline constexpr float kLineMiterLimit = 4.0f;

// Appends the triangles of the polyline through `points` to `out`. Points closer than
// 1e-4 units to the one before are skipped; fewer than two distinct points add nothing.
void buildLineMesh(const std::vector<LinePoint>& points, const LineShape& shape, LineMesh& out);

// Fills `out` with the points of a line whose width and colour go from the start
// values to the end values along its length (as a fraction of the total length).
void linePointsAlongLength(const std::vector<Vec2>& positions, float startWidth, float endWidth, Color startColor,
                           Color endColor, std::vector<LinePoint>& out);

}  // namespace vb
