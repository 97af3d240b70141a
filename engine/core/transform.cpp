/*
 * Stores position, angles and scale relative to the parent and derives world values on demand.
 * Local setters mark the whole subtree dirty, and localToWorld() later rebuilds the cached matrix
 * after bringing the parent's up to date, so a clean transform has clean ancestors. World setters
 * convert to local values and go through the local setters. World angles are summed up the parent
 * chain without using the matrix.
 */
#include "engine/core/transform.h"

#include "engine/core/object.h"

namespace vb {

void Transform::markDirty() {
  if (dirty_) return;  // children of a dirty transform are dirty already
  dirty_ = true;
  for (const auto& c : owner_.children()) c->transform_.markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirtyForce();
}

Vec3 Transform::localEulerAngles() const {
  return {wrapDegrees(localEuler_.x), wrapDegrees(localEuler_.y), wrapDegrees(localEuler_.z)};
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
  localEuler_ = degrees;
  markDirtyForce();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirtyForce();
}

void Transform::markDirtyForce() {
  // Clearing the flag first keeps markDirty() from returning early, so the children are visited
  // even if this transform was already dirty.
  dirty_ = false;
  markDirty();
}

const Affine& Transform::localToWorld() const {
  if (dirty_) {
    Affine local = Affine::trs(localPosition_, localEuler_, localScale_);
    Object* parent = owner_.parent();
    world_ = parent ? parent->transform().localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const { return localToWorld().t; }

void Transform::setPosition(Vec3 p) {
  Object* parent = owner_.parent();
  if (!parent) {
    setLocalPosition(p);
    return;
  }
  const Affine& pw = parent->transform().localToWorld();
  Vec2 local2;
  Vec3 local = localPosition_;
  // If the parent's matrix has no 2D inverse, the old local x and y are kept.
  if (pw.inverseApply2D(p.xy(), local2)) {
    local.x = local2.x;
    local.y = local2.y;
  }
  // z: the parent's z column scales it; with a flat parent only the offset moves.
  float zScale = pw.m[2][2];
  float zFromXY = pw.m[2][0] * local.x + pw.m[2][1] * local.y;
  // An untilted parent at z 1 with z scale 2 turns p.z 5 into local z 2.
  if (std::fabs(zScale) > 1e-12f) local.z = (p.z - pw.t.z - zFromXY) / zScale;
  setLocalPosition(local);
}

float Transform::rotationZ() const { return wrapDegrees(eulerAngles().z); }

void Transform::setRotationZ(float degrees) {
  Vec3 e = eulerAngles();
  e.z = degrees;
  setEulerAngles(e);
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler_;
  for (Object* p = owner_.parent(); p; p = p->parent()) e += p->transform().localEuler_;
  return {wrapDegrees(e.x), wrapDegrees(e.y), wrapDegrees(e.z)};
}

void Transform::setEulerAngles(Vec3 degrees) {
  Vec3 parentSum;
  for (Object* p = owner_.parent(); p; p = p->parent()) parentSum += p->transform().localEuler_;
  // With parent angles adding up to 30, asking for 90 stores 60, and asking for 10 stores -20
  // unwrapped.
  setLocalEulerAngles(degrees - parentSum);
}

Vec3 Transform::lossyScale() const {
  const Affine& w = localToWorld();
  auto column = [&](int j) { return std::sqrt(w.m[0][j] * w.m[0][j] + w.m[1][j] * w.m[1][j] + w.m[2][j] * w.m[2][j]); };
  Vec3 s{column(0), column(1), column(2)};
  // Keep the sign of a mirrored axis.
  if (w.det2() < 0) s.x = -s.x;
  // The determinant cannot tell which axis is mirrored, so a flip in y also reads as negative x,
  // and flips in both leave both positive.
  return s;
}

bool Transform::inverseTransformPoint(Vec3 world, Vec3& local) const {
  const Affine& w = localToWorld();
  Vec2 l;
  if (!w.inverseApply2D(world.xy(), l)) return false;
  // A flat z axis cannot be inverted, so local z becomes 0 and the call still succeeds.
  float z = std::fabs(w.m[2][2]) > 1e-12f ? (world.z - w.t.z) / w.m[2][2] : 0.0f;
  local = {l.x, l.y, z};
  return true;
}

Vec2 Transform::right() const {
  const Affine& w = localToWorld();
  return Vec2{w.m[0][0], w.m[1][0]}.normalized();
}

Vec2 Transform::up() const {
  const Affine& w = localToWorld();
  return Vec2{w.m[0][1], w.m[1][1]}.normalized();
}

}  // namespace vb
