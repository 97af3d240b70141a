#pragma once
// A tween of one value of type T, read and written through an access object:
//   struct Access {
//     T get() const;                                   // the current value
//     void set(const T& value) const;                  // writes the value
//     T resolveEnd(T start, T end, bool relative) const;  // optional: the end actually aimed at
//     T blend(T from, T to, float e) const;            // optional: the value at eased fraction e
//   };
// Values supported: float, int (interpolated as float, truncated towards zero), Vec2, Vec3, Color.
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/tween_node.h"
#include "engine/tween/tween_target.h"

namespace vb::detail {

template <class T>
struct TweenMath;

template <>
struct TweenMath<float> {
  static float lerp(float a, float b, float e) { return a + (b - a) * e; }
  static float add(float a, float b) { return a + b; }
  static float sub(float a, float b) { return a - b; }
  static float scale(float a, float k) { return a * k; }
  static bool finite(float a) { return std::isfinite(a); }
};

template <>
struct TweenMath<int> {
  static int lerp(int a, int b, float e) {
    return static_cast<int>(static_cast<float>(a) + static_cast<float>(b - a) * e);
  }
  static int add(int a, int b) { return a + b; }
  static int sub(int a, int b) { return a - b; }
  static int scale(int a, float k) { return static_cast<int>(static_cast<float>(a) * k); }
  static bool finite(int) { return true; }
};

template <>
struct TweenMath<Vec2> {
  static Vec2 lerp(Vec2 a, Vec2 b, float e) { return a + (b - a) * e; }
  static Vec2 add(Vec2 a, Vec2 b) { return a + b; }
  static Vec2 sub(Vec2 a, Vec2 b) { return a - b; }
  static Vec2 scale(Vec2 a, float k) { return a * k; }
  static bool finite(Vec2 a) { return isFinite(a); }
};

template <>
struct TweenMath<Vec3> {
  static Vec3 lerp(Vec3 a, Vec3 b, float e) { return a + (b - a) * e; }
  static Vec3 add(Vec3 a, Vec3 b) { return a + b; }
  static Vec3 sub(Vec3 a, Vec3 b) { return a - b; }
  static Vec3 scale(Vec3 a, float k) { return a * k; }
  static bool finite(Vec3 a) { return isFinite(a); }
};

template <>
struct TweenMath<Color> {
  static Color lerp(Color a, Color b, float e) { return vb::lerp(a, b, e); }
  static Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color scale(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
  static bool finite(Color a) {
    return std::isfinite(a.r) && std::isfinite(a.g) && std::isfinite(a.b) && std::isfinite(a.a);
  }
};

template <class T, class Access>
class ValueNode final : public TweenNode {
 public:
  ValueNode(TweenTarget target, Access access, T end)
      : target_(std::move(target)), access_(std::move(access)), end_(end) {}

  bool targetAlive() const override { return target_.alive(); }
  bool touches(const void* key) const override { return key && target_.key == key; }

 protected:
  void begin() override {
    if (!target_.alive()) return;
    from_ = access_.get();
    if constexpr (requires { access_.resolveEnd(from_, end_, relative); })
      to_ = access_.resolveEnd(from_, end_, relative);
    else
      to_ = relative ? TweenMath<T>::add(from_, end_) : end_;
  }

  void applyEased(float e, int loop) override {
    if (!target_.alive()) return;
    T a = from_, b = to_;
    if (loop > 0) {  // incremental loops go on from where the last one ended
      T shift = TweenMath<T>::scale(TweenMath<T>::sub(to_, from_), static_cast<float>(loop));
      a = TweenMath<T>::add(a, shift);
      b = TweenMath<T>::add(b, shift);
    }
    if constexpr (requires { access_.blend(a, b, e); })
      access_.set(access_.blend(a, b, e));
    else
      access_.set(TweenMath<T>::lerp(a, b, e));
  }

 private:
  TweenTarget target_;
  Access access_;
  T end_;
  T from_{};
  T to_{};
};

}  // namespace vb::detail
