#include "engine/render/line_geometry.h"

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

constexpr float kMinSpacing = 1e-4f;
constexpr int kMaxRoundVertices = 90;

Vec2 leftOf(Vec2 d) { return {-d.y, d.x}; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 rotated(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

class MeshWriter {
 public:
  explicit MeshWriter(LineMesh& mesh) : m_(mesh) {}

  // v: 0 on the left edge, 1 on the right, from the offset's side of the line.
  int vertex(Vec2 p, const LinePoint& at, float v) {
    m_.vertices.push_back({p, at.color, {at.u, v}});
    return static_cast<int>(m_.vertices.size()) - 1;
  }
  void triangle(int a, int b, int c) {
    m_.indices.push_back(a);
    m_.indices.push_back(b);
    m_.indices.push_back(c);
  }
  // The quad of one segment: left and right at its start, left and right at its end.
  void quad(int startLeft, int startRight, int endLeft, int endRight) {
    triangle(startLeft, startRight, endRight);
    triangle(startLeft, endRight, endLeft);
  }
  // The round piece around `centre` from the vertex `from` (offset `fromOffset`) turning
  // by `angle` radians (counter-clockwise when positive) to the vertex `to`, with `steps`
  // vertices between. Triangulated as a zig-zag rather than a fan: the software
  // rasteriser leaves pixel holes where many thin triangles meet at one point.
  void roundPiece(int centre, const LinePoint& at, Vec2 leftNormal, int from, Vec2 fromOffset, float angle, int to,
                  int steps) {
    ring_.clear();
    ring_.push_back(centre);
    ring_.push_back(from);
    const float h = fromOffset.length();
    for (int k = 1; k <= steps; ++k) {
      Vec2 offset = rotated(fromOffset, angle * static_cast<float>(k) / static_cast<float>(steps + 1));
      float v = h > 0 ? 0.5f - 0.5f * offset.dot(leftNormal) / h : 0.5f;
      ring_.push_back(vertex(at.position + offset, at, v));
    }
    ring_.push_back(to);
    if (angle < 0) std::reverse(ring_.begin(), ring_.end());  // counter-clockwise around the piece
    std::size_t l = 0, r = ring_.size() - 1;
    for (bool fromLeft = true; r - l >= 2; fromLeft = !fromLeft) {
      if (fromLeft) {
        triangle(ring_[l], ring_[l + 1], ring_[r]);
        ++l;
      } else {
        triangle(ring_[l], ring_[r - 1], ring_[r]);
        --r;
      }
    }
  }

 private:
  LineMesh& m_;
  std::vector<int> ring_;
};

}  // namespace

void buildLineMesh(const std::vector<LinePoint>& points, const LineShape& shape, LineMesh& out) {
  std::vector<const LinePoint*> p;
  p.reserve(points.size());
  for (const LinePoint& pt : points)
    if (p.empty() || Vec2::distance(pt.position, p.back()->position) > kMinSpacing) p.push_back(&pt);
  const std::size_t n = p.size();
  if (n < 2) return;

  const int corners = std::clamp(shape.cornerVertices, 0, kMaxRoundVertices);
  const int caps = std::clamp(shape.capVertices, 0, kMaxRoundVertices);
  std::vector<Vec2> dir(n - 1);
  std::vector<float> len(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    Vec2 d = p[i + 1]->position - p[i]->position;
    len[i] = d.length();
    dir[i] = d / len[i];
  }

  // How far back along each neighbouring segment a corner's inner vertex reaches when
  // it sits where the two inner edges cross: h * tan(turn / 2).
  std::vector<float> reach(n, 0.0f);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const float along = dir[i - 1].dot(dir[i]);
    const float sinHalf = std::sqrt(std::max(0.0f, (1 - along) * 0.5f));
    const float cosHalf = std::sqrt(std::max(0.0f, (1 + along) * 0.5f));
    reach[i] = std::max(p[i]->width, 0.0f) * 0.5f * sinHalf / std::max(cosHalf, 1e-6f);
  }
  // A segment shorter than what its two corners want is shared between them in
  // proportion, so the inner vertices of neighbouring corners never cross.
  auto allowed = [&](std::size_t corner, std::size_t other, float segment) {
    float want = reach[corner] + reach[other];
    return want > segment ? segment * reach[corner] / want : reach[corner];
  };

  MeshWriter w(out);
  out.vertices.reserve(out.vertices.size() + n * (4 + static_cast<std::size_t>(corners)) + 2 * caps + 2);

  // Start: the two edge vertices and the rounded end behind them.
  int prevLeft, prevRight;
  {
    const LinePoint& a = *p[0];
    Vec2 left = leftOf(dir[0]) * (std::max(a.width, 0.0f) * 0.5f);
    prevLeft = w.vertex(a.position + left, a, 0);
    prevRight = w.vertex(a.position - left, a, 1);
    if (caps > 0) {
      int centre = w.vertex(a.position, a, 0.5f);
      w.roundPiece(centre, a, leftOf(dir[0]), prevLeft, left, kPi, prevRight, caps);
    }
  }

  for (std::size_t i = 1; i + 1 < n; ++i) {
    const LinePoint& a = *p[i];
    const Vec2 d0 = dir[i - 1], d1 = dir[i];
    const float h = std::max(a.width, 0.0f) * 0.5f;
    const float turn = cross(d0, d1), along = d0.dot(d1);

    if (std::fabs(turn) < 1e-4f && along > 0) {  // straight on: one pair of vertices
      Vec2 left = leftOf((d0 + d1).normalized()) * h;
      int l = w.vertex(a.position + left, a, 0), r = w.vertex(a.position - left, a, 1);
      w.quad(prevLeft, prevRight, l, r);
      prevLeft = l;
      prevRight = r;
      continue;
    }

    // side 1: the line turns left, so the outside of the corner is on the right.
    const int side = turn >= 0 ? 1 : -1;
    const float outerV = side > 0 ? 1.0f : 0.0f, innerV = 1 - outerV;
    const Vec2 innerDir = (d1 - d0).normalized();
    const float cosHalf = std::sqrt(std::max(0.0f, (1 + along) * 0.5f));
    const float sinHalf = std::sqrt(std::max(0.0f, (1 - along) * 0.5f));
    // The inner corner sits where the two inner edges cross, unless the segments are
    // too short for it: on a curl tighter than the half-width it stops short instead
    // of folding over its neighbours.
    const float back = std::min(allowed(i, i - 1, len[i - 1]), allowed(i, i + 1, len[i]));
    float innerLen = back / std::max(sinHalf, 1e-6f);
    if (cosHalf > 1e-6f) innerLen = std::min(innerLen, h / cosHalf);
    const int inner = w.vertex(a.position + innerDir * innerLen, a, innerV);

    if (corners == 0 && cosHalf * kLineMiterLimit >= 1) {  // mitre
      int outer = w.vertex(a.position - innerDir * (h / cosHalf), a, outerV);
      int l = side > 0 ? inner : outer, r = side > 0 ? outer : inner;
      w.quad(prevLeft, prevRight, l, r);
      prevLeft = l;
      prevRight = r;
      continue;
    }

    const Vec2 offset0 = leftOf(d0) * (-static_cast<float>(side) * h);
    const Vec2 offset1 = leftOf(d1) * (-static_cast<float>(side) * h);
    const int outer0 = w.vertex(a.position + offset0, a, outerV);
    // Close the segment that ends here.
    if (side > 0)
      w.quad(prevLeft, prevRight, inner, outer0);
    else
      w.quad(prevLeft, prevRight, outer0, inner);

    int outer1;
    if (corners == 0) {  // bevel: the mitre would be too long
      outer1 = w.vertex(a.position + offset1, a, outerV);
      if (side > 0)
        w.triangle(inner, outer0, outer1);
      else
        w.triangle(inner, outer1, outer0);
    } else {  // round: a piece of disc around the point from one outer edge to the other
      const int centre = w.vertex(a.position, a, 0.5f);
      const float angle = std::atan2(std::fabs(turn), along) * static_cast<float>(side);
      const int steps = std::clamp(
          static_cast<int>(std::ceil(static_cast<float>(corners) * std::fabs(angle) / (kPi / 2))), 1, corners);
      outer1 = w.vertex(a.position + offset1, a, outerV);
      w.roundPiece(centre, a, leftOf(d0), outer0, offset0, angle, outer1, steps);
      if (side > 0) {
        w.triangle(inner, outer0, centre);
        w.triangle(inner, centre, outer1);
      } else {
        w.triangle(inner, centre, outer0);
        w.triangle(inner, outer1, centre);
      }
    }
    prevLeft = side > 0 ? inner : outer1;
    prevRight = side > 0 ? outer1 : inner;
  }

  // End: the last segment's far edge and the rounded end beyond it.
  {
    const LinePoint& b = *p[n - 1];
    Vec2 left = leftOf(dir[n - 2]) * (std::max(b.width, 0.0f) * 0.5f);
    int l = w.vertex(b.position + left, b, 0), r = w.vertex(b.position - left, b, 1);
    w.quad(prevLeft, prevRight, l, r);
    if (caps > 0) {
      int centre = w.vertex(b.position, b, 0.5f);
      w.roundPiece(centre, b, leftOf(dir[n - 2]), r, -left, kPi, l, caps);
    }
  }
}

void linePointsAlongLength(const std::vector<Vec2>& positions, float startWidth, float endWidth, Color startColor,
                           Color endColor, std::vector<LinePoint>& out) {
  out.resize(positions.size());
  float total = 0;
  for (std::size_t i = 1; i < positions.size(); ++i) total += Vec2::distance(positions[i - 1], positions[i]);
  float walked = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (i > 0) walked += Vec2::distance(positions[i - 1], positions[i]);
    float t = total > 0 ? walked / total : 0;
    out[i] = {positions[i], lerp(startWidth, endWidth, t), lerp(startColor, endColor, t), t};
  }
}

}  // namespace vb
