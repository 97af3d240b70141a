// Tweens of a transform's position, rotation and scale. The target is the object.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace vb {

namespace {

using detail::ValueNode;

struct Position {
  Transform* t;
  Vec3 get() const { return t->position(); }
  void set(Vec3 v) const { t->setPosition(v); }
};

struct LocalPosition {
  Transform* t;
  Vec3 get() const { return t->localPosition(); }
  void set(Vec3 v) const { t->setLocalPosition(v); }
};

// One axis (0 x, 1 y, 2 z) of the world or local position.
struct PositionAxis {
  Transform* t;
  int axis;
  bool local;
  Vec3 read() const { return local ? t->localPosition() : t->position(); }
  float get() const {
    Vec3 p = read();
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
  }
  // Reads the position afresh and replaces one component, so changes made to the other axes since
  // the last write survive. This lets an x tween and a y tween run on one transform together.
  void set(float v) const {
    Vec3 p = read();
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
    if (local)
      t->setLocalPosition(p);
    else
      t->setPosition(p);
  }
};

struct LocalScale {
  Transform* t;
  Vec3 get() const { return t->localScale(); }
  void set(Vec3 v) const { t->setLocalScale(v); }
};

// Difference b - a brought into [-180, 180).
float shortestDelta(float a, float b) {
  // Example from 350 to 10: -340 + 180 = -160, raised to 200, less 180 gives +20. A turn of
  // exactly 180 comes out as -180.
  float d = std::fmod(b - a + 180.0f, 360.0f);
  // std::fmod keeps the sign of its first argument, so negative remainders are brought into 0..360
  // here.
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

// The mode acts twice: resolveEnd uses it to choose the angles to travel to, and set uses it to
// decide whether they are wrapped on the way.
struct Rotation {
  Transform* t;
  bool local;
  RotateMode mode;
  Vec3 get() const { return local ? t->localEulerAngles() : t->eulerAngles(); }
  void set(Vec3 v) const {
    // In Fast mode the resolved end can lie outside one turn, such as 370 for a turn from 350 to
    // 10. The other modes pass their angles on unwrapped.
    if (mode == RotateMode::Fast) v = {wrapDegrees(v.x), wrapDegrees(v.y), wrapDegrees(v.z)};
    if (local)
      t->setLocalEulerAngles(v);
    else
      t->setEulerAngles(v);
  }
  // From 350 with an end of 10, the adding modes and relative tweens go to 360, FastBeyond360 goes
  // back down to 10, and Fast goes up to 370, the short way.
  Vec3 resolveEnd(Vec3 start, Vec3 end, bool relative) const {
    if (relative || mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) return start + end;
    if (mode == RotateMode::FastBeyond360) return end;
    return {start.x + shortestDelta(start.x, end.x), start.y + shortestDelta(start.y, end.y),
            start.z + shortestDelta(start.z, end.z)};
  }
};

struct Jump {
  Transform* t;
  float height;
  int jumps;
  Vec3 get() const { return t->position(); }
  void set(Vec3 v) const { t->setPosition(v); }
  // Adds a parabola per hop to the straight line between the ends; 4u(1 - u) is 1 in the middle,
  // so each hop peaks at `height`. With 2 jumps and height 3, e = 0.25 gives u = 0.5 and a lift of
  // 3, while e = 0.5 gives u = 0 and touches the line.
  Vec3 blend(Vec3 from, Vec3 to, float e) const {
    Vec3 p = from + (to - from) * e;
    float hops = e * static_cast<float>(jumps);
    float u = hops - std::floor(hops);
    // At e = 1 hops is whole and u is already 0. This is for eases that swing past the end, where
    // e = 1.1 would otherwise begin another hop.
    if (e >= 1) u = 0;
    p.y += height * 4 * u * (1 - u);
    return p;
  }
};

// T is deduced from the end value, so it must be the type the accessor works with. `what` names
// the kind of tween in log messages.
template <class T, class Access>
Tween make(Transform& transform, Access access, T end, float duration, const char* what) {
  TweenTarget target(transform);
  auto node = std::make_shared<ValueNode<T, Access>>(target, access, end);
  return Tween::adopt<T>(target, std::move(node), end, duration, what);
}

}  // namespace

Tween Tween::moveTo(Transform& t, Vec3 end, float duration) { return make(t, Position{&t}, end, duration, "move"); }

Tween Tween::moveXTo(Transform& t, float x, float duration) {
  return make(t, PositionAxis{&t, 0, false}, x, duration, "move x");
}

Tween Tween::moveYTo(Transform& t, float y, float duration) {
  return make(t, PositionAxis{&t, 1, false}, y, duration, "move y");
}

Tween Tween::moveZTo(Transform& t, float z, float duration) {
  return make(t, PositionAxis{&t, 2, false}, z, duration, "move z");
}

// The delta is passed as the end value and only becomes an offset through the relative flag, which
// is set after the tween has been registered but before it plays.
Tween Tween::moveBy(Transform& t, Vec3 delta, float duration) { return moveTo(t, delta, duration).relative(); }

Tween Tween::localMoveTo(Transform& t, Vec3 end, float duration) {
  return make(t, LocalPosition{&t}, end, duration, "local move");
}

Tween Tween::localMoveXTo(Transform& t, float x, float duration) {
  return make(t, PositionAxis{&t, 0, true}, x, duration, "local move x");
}

Tween Tween::localMoveYTo(Transform& t, float y, float duration) {
  return make(t, PositionAxis{&t, 1, true}, y, duration, "local move y");
}

Tween Tween::localMoveZTo(Transform& t, float z, float duration) {
  return make(t, PositionAxis{&t, 2, true}, z, duration, "local move z");
}

Tween Tween::rotateTo(Transform& t, Vec3 degrees, float duration, RotateMode mode) {
  return make(t, Rotation{&t, false, mode}, degrees, duration, "rotate");
}

Tween Tween::localRotateTo(Transform& t, Vec3 degrees, float duration, RotateMode mode) {
  return make(t, Rotation{&t, true, mode}, degrees, duration, "local rotate");
}

Tween Tween::scaleTo(Transform& t, Vec3 scale, float duration) {
  return make(t, LocalScale{&t}, scale, duration, "scale");
}

Tween Tween::scaleTo(Transform& t, float uniform, float duration) {
  return scaleTo(t, Vec3{uniform, uniform, uniform}, duration);
}

Tween Tween::jumpTo(Transform& t, Vec3 end, float height, int jumps, float duration) {
  // With 0 jumps, hops would stay 0 and the arc would vanish into a plain slide.
  if (jumps < 1) {
    Log::warning("tween (jump) of '" + t.object().name() + "': " + std::to_string(jumps) + " jumps, using 1");
    jumps = 1;
  }
  // A NaN or infinite height would make p.y NaN even where the lift is 0, as infinity times 0 is
  // NaN.
  if (!std::isfinite(height)) {
    Log::warning("tween (jump) of '" + t.object().name() + "': the height is not a number, using 0");
    height = 0;
  }
  return make(t, Jump{&t, height, jumps}, end, duration, "jump");
}

}  // namespace vb
