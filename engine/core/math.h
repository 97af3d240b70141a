/*
 * Provides float arithmetic for vectors, colours and rectangles, and maps points between spaces
 * with a matrix plus a translation. Arithmetic operators return new values; only the compound
 * assignments change their object. An Affine is built by trs, chained with operator*, used through
 * apply or applyVector, and undone for x and y by inverseApply2D. Angles are passed in degrees.
 */
#pragma once
// Small value types shared by every room: vectors, colours, rectangles and
// the 3D affine matrix behind transforms.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vb {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact comparison of components, with no tolerance: values that should match after arithmetic
  // may still differ by rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // A vector no longer than 1e-6 gives zero instead of a division by almost nothing, so callers
  // can't count on length 1. (3, 4) gives (0.6, 0.8).
  Vec2 normalized() const {
    float l = length();
    return l > 1e-6f ? *this / l : Vec2{};
  }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit on purpose of use: a Vec2 can be passed wherever a Vec3 is expected, and gets z
  // 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
};

// Colour with channels in 0..1.
struct Color {
  // The default is opaque white; transparent black has to be asked for with clear().
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // 8-bit channels, rounded.
  std::uint8_t r8() const { return to8(r); }
  std::uint8_t g8() const { return to8(g); }
  std::uint8_t b8() const { return to8(b); }
  std::uint8_t a8() const { return to8(a); }
  // Clamping comes first because a value outside 0..1 would not fit the byte: 1.2 gives 255, and
  // 0.5 becomes 127.5 and rounds to 128.
  static std::uint8_t to8(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  }
};

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
  // All four edges count as inside, so a point on the border shared by two touching rectangles is
  // in both.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// t is not clamped, here or in the overloads below: lerp(10, 20, 1.5) gives 25. Use clamp01 on t
// where overshoot is unwanted.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Returns the target itself once it is within reach, so repeated calls settle exactly: from 0 to 1
// by 0.4 gives 0.4, 0.8, 1. maxDelta must not be negative, or the value moves away.
inline float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = d.length();
  // The test for zero length prevents a division by zero when maxDelta is negative.
  if (len <= maxDelta || len == 0) return target;
  return current + d / len * maxDelta;
}
// Angle in degrees brought into [0, 360).
inline float wrapDegrees(float deg) {
  // fmod keeps the sign of its input: -90 stays -90 and needs the added turn to become 270.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-9 plus 360 rounds to exactly 360 in float, which is outside the
  // range, so it becomes 0.
  return r >= 360.0f ? 0.0f : r;
}
inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// 3D affine transform: a 3x3 linear part m[row][col] and a translation t.
// Scales may be zero on any axis, so code that needs an inverse works on the
// 2D (x, y) block only.
struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;

  Vec3 apply(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
  }
  // Leaves out the translation, as directions and offsets between points need.
  Vec3 applyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  // The right-hand transform acts first: (a * b).apply(p) equals a.apply(b.apply(p)) apart from
  // rounding, so a parent goes on the left of its child.
  Affine operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    r.t = apply(o.t);
    return r;
  }
  // Zero when the x, y block collapses to a line or point, negative when it mirrors.
  float det2() const { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }
  // Inverse of the (x, y) mapping; z passes through unchanged.
  bool inverseApply2D(Vec2 world, Vec2& local) const {
    float d = det2();
    // A collapsed mapping has no inverse; local is then left as it was, so check the result before
    // using it.
    if (std::fabs(d) < 1e-12f) return false;
    float x = world.x - t.x, y = world.y - t.y;
    // Applies the inverse of the 2x2 block after the translation is removed. With scale 2 and t
    // (10, 0), world (14, 6) becomes (4, 6), and dividing by the determinant 4 gives (2, 3). The z
    // column is ignored, so the answer holds for points with local z 0.
    local = {(m[1][1] * x - m[0][1] * y) / d, (-m[1][0] * x + m[0][0] * y) / d};
    return true;
  }
  // Translation, then rotation (Euler degrees applied z, then x, then y), then scale.
  static Affine trs(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
};

}  // namespace vb
