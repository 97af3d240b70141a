/*
 * Turns circles, boxes, outlines and open lines given in local units into Box2D shapes collected
 * in a ShapeList. Each add function maps its input through the ShapeFrame, refuses non-finite or
 * vanishing results with a sentence in the list's problem field, and otherwise appends shapes.
 * Polygons are cleaned, wound counter-clockwise and cut into convex pieces; boxes that are not
 * axis-aligned take that same path.
 */
#include "engine/physics/shape_builder.h"

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

// Box2D welds points closer than this and needs more than a sliver of area.
constexpr float kWeld = 0.5f * b2_linearSlop;
// Compared with areas after the frame is applied, so the same outline can pass at one scale and
// fail at a smaller one.
constexpr float kMinArea = 1e-6f;
constexpr float kMinRadius = 1e-4f;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// (0,0), (1,0), (0,1) gives 1.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for counter-clockwise outlines and 0 for an empty one.
float signedArea(const std::vector<b2Vec2>& p) {
  float s = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const b2Vec2& u = p[i];
    const b2Vec2& v = p[(i + 1) % p.size()];
    s += u.x * v.y - v.x * u.y;
  }
  return 0.5f * s;
}

// Drops points that repeat the one before (and the last when it repeats the first).
std::vector<b2Vec2> weld(std::vector<b2Vec2> pts, bool closed) {
  std::vector<b2Vec2> out;
  for (const b2Vec2& p : pts) {
    // Measured from the last point kept, not the last one read, so a run of tiny steps still
    // yields a point once it has moved far enough.
    if (!out.empty() && b2DistanceSquared(out.back(), p) < kWeld * kWeld) continue;
    out.push_back(p);
  }
  if (closed && out.size() > 1 && b2DistanceSquared(out.front(), out.back()) < kWeld * kWeld) out.pop_back();
  return out;
}

// Removes points lying on the line through their neighbours.
std::vector<b2Vec2> dropCollinear(const std::vector<b2Vec2>& p) {
  std::vector<b2Vec2> out;
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const b2Vec2& prev = p[(i + n - 1) % n];
    const b2Vec2& next = p[(i + 1) % n];
    float len = (next - prev).Length();
    // Cross over length is the point's distance from the line through its neighbours. The len test
    // avoids dividing by zero when both neighbours coincide.
    if (len > 0 && std::fabs(cross(prev, p[i], next)) / len < kWeld) continue;
    out.push_back(p[i]);
  }
  return out;
}

bool isConvexCcw(const std::vector<b2Vec2>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
  return true;
}

// A convex, counter-clockwise piece of at most 8 points that Box2D takes as it is.
bool addConvexPiece(const std::vector<b2Vec2>& p, ShapeList& out) {
  if (p.size() < 3 || p.size() > b2_maxPolygonVertices) return false;
  // The area is signed, so a clockwise piece is refused along with slivers. These checks come
  // first because Set asserts on degenerate input.
  if (signedArea(p) < kMinArea) return false;
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j)
      if (b2DistanceSquared(p[i], p[j]) < kWeld * kWeld) return false;
  b2PolygonShape shape;
  shape.Set(p.data(), static_cast<int32>(p.size()));
  if (shape.m_count < 3) return false;
  out.polygons.push_back(shape);
  return true;
}

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

}  // namespace

// The longer of the columns (a, c) and (b, d): a = 2, d = 3 with b = c = 0 gives 3.
float ShapeFrame::maxScale() const { return std::max(std::sqrt(a * a + c * c), std::sqrt(b * b + d * d)); }

bool ShapeFrame::isFinite() const {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(tx) &&
         std::isfinite(ty);
}

// The message goes too, since the add functions never reset it on success.
void ShapeList::clear() {
  circles.clear();
  polygons.clear();
  edges.clear();
  problem.clear();
}

// A circle stays a circle under uneven scale and takes the larger one: radius 0.5 at scales 2 and
// 3 becomes 1.5.
void addCircle(Vec2 localCenter, float localRadius, const ShapeFrame& frame, ShapeList& out) {
  float r = std::fabs(localRadius) * frame.maxScale();
  Vec2 c = frame.apply(localCenter);
  // Must precede the size test, because a NaN radius compares false there and would pass.
  if (!std::isfinite(r) || !isFinite(c)) {
    out.problem = "radius or scale is not a finite number";
    return;
  }
  if (r < kMinRadius) {
    out.problem = "radius is 0 at this scale";
    return;
  }
  b2CircleShape shape;
  shape.m_p = toB2(c);
  shape.m_radius = r;
  out.circles.push_back(shape);
}

void addBox(Vec2 localCenter, Vec2 localSize, const ShapeFrame& frame, ShapeList& out) {
  Vec2 h{std::fabs(localSize.x) * 0.5f, std::fabs(localSize.y) * 0.5f};
  if (frame.axisAligned()) {
    float hx = h.x * std::fabs(frame.a), hy = h.y * std::fabs(frame.d);
    Vec2 c = frame.apply(localCenter);
    if (!std::isfinite(hx) || !std::isfinite(hy) || !isFinite(c)) {
      out.problem = "size or scale is not a finite number";
      return;
    }
    // Area alone would let a long hairline box through, so each half-size is checked as well.
    if (hx * hy * 4 < kMinArea || hx < kWeld || hy < kWeld) {
      out.problem = "box has no area at this scale";
      return;
    }
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, toB2(c), 0);
    out.polygons.push_back(shape);
    return;
  }
  std::vector<Vec2> corners{{localCenter.x - h.x, localCenter.y - h.y},
                            {localCenter.x + h.x, localCenter.y - h.y},
                            {localCenter.x + h.x, localCenter.y + h.y},
                            {localCenter.x - h.x, localCenter.y + h.y}};
  // The corners already contain the centre, hence the empty offset.
  addPolygon(corners, {}, frame, out);
  if (out.empty() && out.problem.empty()) out.problem = "box has no area at this scale";
}

// Ear clipping on a counter-clockwise outline; returns index triples into pts. For (0,0), (4,0),
// (1,1), (0,4), corner 0 is blocked by point 2, corner 1 is cut as 0,1,2, and 0,2,3 remains.
std::vector<int> triangulate(const std::vector<b2Vec2>& pts) {
  std::vector<int> idx(pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) idx[i] = static_cast<int>(i);
  std::vector<int> tris;
  auto inside = [](b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    // Points on the border count as inside, so a vertex touching a candidate ear blocks it.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
  };
  std::size_t guard = idx.size() * idx.size() + 8;
  while (idx.size() > 3 && guard-- > 0) {
    bool clipped = false;
    const std::size_t n = idx.size();
    for (std::size_t i = 0; i < n; ++i) {
      int ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
      const b2Vec2 &a = pts[ia], &b = pts[ib], &c = pts[ic];
      if (cross(a, b, c) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        int k = idx[j];
        if (k == ia || k == ib || k == ic) continue;
        if (inside(pts[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      tris.insert(tris.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      // Restart the scan, as n and the neighbours changed with the erase.
      break;
    }
    if (!clipped) break;  // not a simple polygon; keep what was cut
  }
  if (idx.size() == 3) tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
  return tris;
}

void addPolygon(const std::vector<Vec2>& localPoints, Vec2 offset, const ShapeFrame& frame, ShapeList& out) {
  std::vector<b2Vec2> pts;
  pts.reserve(localPoints.size());
  for (Vec2 p : localPoints) {
    Vec2 q = frame.apply(p + offset);
    if (!isFinite(q)) {
      out.problem = "a point or the scale is not a finite number";
      return;
    }
    pts.push_back(toB2(q));
  }
  pts = weld(std::move(pts), true);
  if (pts.size() >= 3) pts = dropCollinear(pts);
  if (pts.size() < 3) {
    out.problem = "polygon needs 3 distinct points that are not on one line";
    return;
  }
  // Clockwise input or a mirroring scale ends up here; both cutting paths below rely on
  // counter-clockwise order.
  if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (std::fabs(signedArea(pts)) < kMinArea) {
    out.problem = "polygon has no area at this scale";
    return;
  }
  if (isConvexCcw(pts)) {
    // A fan of pieces of at most 8 points around the first one.
    for (std::size_t start = 1; start + 1 < pts.size(); start += b2_maxPolygonVertices - 2) {
      std::vector<b2Vec2> piece{pts[0]};
      for (std::size_t i = start; i < pts.size() && piece.size() < b2_maxPolygonVertices; ++i) piece.push_back(pts[i]);
      addConvexPiece(piece, out);
    }
  } else {
    std::vector<int> tris = triangulate(pts);
    // Refused slivers are skipped, and the rest of the outline still gets its pieces.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
      addConvexPiece({pts[tris[i]], pts[tris[i + 1]], pts[tris[i + 2]]}, out);
  }
  if (out.polygons.empty()) out.problem = "polygon has no usable area at this scale";
}

void addEdges(const std::vector<Vec2>& localPoints, Vec2 offset, const ShapeFrame& frame, ShapeList& out) {
  std::vector<b2Vec2> pts;
  for (Vec2 p : localPoints) {
    Vec2 q = frame.apply(p + offset);
    if (!isFinite(q)) {
      out.problem = "a point or the scale is not a finite number";
      return;
    }
    pts.push_back(toB2(q));
  }
  // Not closed: a last point equal to the first is kept, which is how a line can form a loop.
  pts = weld(std::move(pts), false);
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    b2EdgeShape e;
    // Two-sided edges collide from either side, so point order does not matter.
    e.SetTwoSided(pts[i], pts[i + 1]);
    out.edges.push_back(e);
  }
  if (out.edges.empty()) out.problem = "edge needs 2 distinct points";
}

}  // namespace vb
