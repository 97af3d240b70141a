// Geometry of wide polylines: how many vertices corners and ends add, and that the
// triangles cover the line's outline once, without folds or gaps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/line_geometry.h"

namespace vb {
namespace {

std::vector<LinePoint> pointsOf(const std::vector<Vec2>& positions, float width) {
  std::vector<LinePoint> out;
  linePointsAlongLength(positions, width, width, Color::white(), Color::white(), out);
  return out;
}

LineMesh build(const std::vector<Vec2>& positions, float width, int corners, int caps) {
  LineMesh mesh;
  buildLineMesh(pointsOf(positions, width), LineShape{corners, caps}, mesh);
  return mesh;
}

float signedArea(const LineMesh& m, std::size_t t) {
  Vec2 a = m.vertices[m.indices[t * 3]].position, b = m.vertices[m.indices[t * 3 + 1]].position,
       c = m.vertices[m.indices[t * 3 + 2]].position;
  return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float t = std::clamp((p - a).dot(ab) / ab.dot(ab), 0.0f, 1.0f);
  return Vec2::distance(p, a + ab * t);
}

float distanceToPolyline(Vec2 p, const std::vector<Vec2>& line) {
  float best = 1e30f;
  for (std::size_t i = 1; i < line.size(); ++i) best = std::min(best, distanceToSegment(p, line[i - 1], line[i]));
  return best;
}

const std::vector<Vec2> kStraight{{0, 0}, {4, 0}};
const std::vector<Vec2> kRightAngle{{0, 0}, {3, 0}, {3, 2}};
const std::vector<Vec2> kRightAngleClockwise{{0, 0}, {3, 0}, {3, -2}};
const std::vector<Vec2> kCollinear{{0, 0}, {1, 0}, {3, 0}};
const std::vector<Vec2> kHairpin{{0, 0}, {3, 0}, {0, 0.5f}};
const std::vector<Vec2> kGentle{{0, 0}, {3, 0}, {3 + std::sqrt(3.0f), 1}};  // turns by 30 degrees
const std::vector<Vec2> kWideTurn{{0, 0}, {3, 0}, {2, 1}};                  // turns by 135 degrees

struct CountCase {
  const char* name;
  std::vector<Vec2> points;
  int corners, caps;
  std::size_t vertices, triangles;
};

// Per line: 2 vertices per point; a round end adds its centre and `caps` vertices
// (caps + 1 triangles); a round corner adds the point, the second outer edge vertex and
// `corners` vertices at a turn of 90 degrees or more, a share of them at a gentler turn
// (steps + 3 triangles); a bevel adds one vertex and one triangle.
TEST(LineGeometry, CornersAndCapsAddTheirVertices) {
  const CountCase cases[] = {
      {"flat ends", kStraight, 10, 0, 4, 2},
      {"round ends", kStraight, 0, 10, 4 + 2 * 11, 2 + 2 * 11},
      {"one round end vertex", kStraight, 0, 1, 4 + 2 * 2, 2 + 2 * 2},
      {"mitred corner", kRightAngle, 0, 0, 6, 4},
      {"round corner", kRightAngle, 10, 0, 6 + 12, 4 + 13},
      {"round corner turning right", kRightAngleClockwise, 10, 0, 6 + 12, 4 + 13},
      {"gentle corner: a third of 90 degrees, rounded up", kGentle, 10, 0, 6 + 2 + 4, 4 + 4 + 3},
      {"gentle corner keeps one vertex", kGentle, 1, 0, 6 + 2 + 1, 4 + 1 + 3},
      {"wide turn: no more than asked", kWideTurn, 10, 0, 6 + 12, 4 + 13},
      {"round corner and ends", kRightAngle, 10, 10, 6 + 12 + 2 * 11, 4 + 13 + 2 * 11},
      {"straight through a point", kCollinear, 10, 0, 6, 4},
      {"hairpin too sharp to mitre", kHairpin, 0, 0, 7, 5},
      {"repeated points count once", {{0, 0}, {0, 0}, {4, 0}, {4, 0}}, 10, 0, 4, 2},
      {"one point draws nothing", {{1, 1}}, 10, 10, 0, 0},
      {"no points", {}, 10, 10, 0, 0},
  };
  for (const CountCase& c : cases) {
    LineMesh m = build(c.points, 0.5f, c.corners, c.caps);
    EXPECT_EQ(m.vertices.size(), c.vertices) << c.name;
    EXPECT_EQ(m.triangleCount(), c.triangles) << c.name;
    for (int i : m.indices) ASSERT_LT(static_cast<std::size_t>(i), m.vertices.size()) << c.name;
  }
}

// The union of the discs of radius h along a right-angled path of lengths a and b:
// two rectangles overlapping in an h-by-h square, two half-disc ends, a quarter-disc corner.
TEST(LineGeometry, RoundLineCoversItsOutlineOnce) {
  const float h = 0.25f;
  for (const auto* path : {&kRightAngle, &kRightAngleClockwise}) {
    LineMesh m = build(*path, 2 * h, 64, 64);
    float area = 0;
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
      float s = signedArea(m, t);
      EXPECT_GE(s, -1e-6f) << "triangle " << t << " is folded over";
      area += s;
    }
    const float expected = 2 * h * (3 + 2) - h * h + kPi * h * h * 1.25f;
    EXPECT_NEAR(area, expected, expected * 0.002f);
    for (const LineVertex& v : m.vertices) EXPECT_LE(distanceToPolyline(v.position, *path), h + 1e-4f);
  }
}

TEST(LineGeometry, RoundEndsLieOnTheHalfCircleBehindEachEnd) {
  const float h = 0.5f;
  LineMesh m = build(kStraight, 2 * h, 0, 10);
  int behindStart = 0, pastEnd = 0;
  for (const LineVertex& v : m.vertices) {
    if (v.position.x < -1e-4f) {
      EXPECT_NEAR(Vec2::distance(v.position, {0, 0}), h, 1e-4f);
      ++behindStart;
    }
    if (v.position.x > 4 + 1e-4f) {
      EXPECT_NEAR(Vec2::distance(v.position, {4, 0}), h, 1e-4f);
      ++pastEnd;
    }
  }
  EXPECT_EQ(behindStart, 10);
  EXPECT_EQ(pastEnd, 10);
}

TEST(LineGeometry, MitredCornerMeetsAtTheOffsetEdges) {
  LineMesh m = build(kRightAngle, 1.0f, 0, 0);
  // The outer edges y = -0.5 and x = 3.5 meet at (3.5, -0.5); the inner ones at (2.5, 0.5).
  auto has = [&](Vec2 p) {
    for (const LineVertex& v : m.vertices)
      if (Vec2::distance(v.position, p) < 1e-4f) return true;
    return false;
  };
  EXPECT_TRUE(has({3.5f, -0.5f}));
  EXPECT_TRUE(has({2.5f, 0.5f}));
}

// A finger stroke: many points closer together than the line is wide, turning both ways.
std::vector<Vec2> wigglyStroke() {
  std::vector<Vec2> stroke;
  for (int i = 0; i < 200; ++i) {
    float t = static_cast<float>(i) * 0.05f;
    stroke.push_back({t, std::sin(t * 3.0f) * 0.6f});  // tightest radius of curvature: 0.185
  }
  stroke.push_back(stroke.back() + Vec2{-0.02f, 0.04f});  // a sharp turn back on the last step
  return stroke;
}

TEST(LineGeometry, DenseStrokeNarrowerThanItsCurlsHasNoFolds) {
  std::vector<Vec2> stroke = wigglyStroke();
  stroke.pop_back();
  LineMesh m = build(stroke, 0.3f, 10, 10);
  ASSERT_GT(m.triangleCount(), 0u);
  for (std::size_t t = 0; t < m.triangleCount(); ++t) EXPECT_GE(signedArea(m, t), -1e-6f) << "triangle " << t;
}

// Wider than its curls, the inner edge cannot follow the offset curve; the inner corners
// gather near the curls' centres instead of crossing to the far side.
TEST(LineGeometry, DenseStrokeWiderThanItsCurlsStaysInsideItsOutline) {
  std::vector<Vec2> stroke = wigglyStroke();
  LineMesh m = build(stroke, 0.65f, 10, 10);
  float area = 0, folded = 0;
  for (std::size_t t = 0; t < m.triangleCount(); ++t) {
    float s = signedArea(m, t);
    (s < 0 ? folded : area) += std::fabs(s);
  }
  EXPECT_LT(folded, area * 0.001f);
  for (const LineVertex& v : m.vertices) EXPECT_LE(distanceToPolyline(v.position, stroke), 0.325f + 1e-3f);
}

TEST(LineGeometry, WidthAndColourFollowTheLengthAlongTheLine) {
  std::vector<LinePoint> pts;
  // Uneven spacing: the middle point is a quarter of the way along.
  linePointsAlongLength({{0, 0}, {1, 0}, {4, 0}}, 1.0f, 3.0f, Color(1, 0, 0, 1), Color(0, 0, 1, 0), pts);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_FLOAT_EQ(pts[0].width, 1.0f);
  EXPECT_FLOAT_EQ(pts[1].width, 1.5f);
  EXPECT_FLOAT_EQ(pts[2].width, 3.0f);
  EXPECT_FLOAT_EQ(pts[1].color.r, 0.75f);
  EXPECT_FLOAT_EQ(pts[1].color.a, 0.75f);
  EXPECT_FLOAT_EQ(pts[1].u, 0.25f);

  LineMesh m;
  buildLineMesh(pts, LineShape{}, m);
  // The far end is 3 units wide.
  float maxY = 0;
  for (const LineVertex& v : m.vertices)
    if (v.position.x > 3.99f) maxY = std::max(maxY, v.position.y);
  EXPECT_FLOAT_EQ(maxY, 1.5f);
}

}  // namespace
}  // namespace vb
