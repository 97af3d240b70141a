#pragma once
// Position, rotation and scale of an object relative to its parent. Positions are
// 3D in world units, rotations are Euler angles in degrees, scales are 3D and any
// axis may be 0. World values are derived with a cached 3D affine matrix.
#include "engine/core/math.h"

namespace vb {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Object& object() const { return owner_; }

  // Local values, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  // Local Euler angles in [0, 360), like the world ones.
  Vec3 localEulerAngles() const;
  // The local angles exactly as set, turns added up (physics follows a body's turning with them).
  Vec3 localEulerAnglesUnwrapped() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 degrees);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  void setLocalScale(float uniform) { setLocalScale(Vec3{uniform, uniform, uniform}); }

  // World values.
  Vec3 position() const;
  void setPosition(Vec3 p);
  // World rotation about z in degrees, in [0, 360).
  float rotationZ() const;
  void setRotationZ(float degrees);
  // World Euler angles: parents' angles added up (exact for the rotations a 2D scene uses).
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  // World scale as the lengths of the world matrix's axes.
  Vec3 lossyScale() const;

  const Affine& localToWorld() const;
  Vec3 transformPoint(Vec3 local) const { return localToWorld().apply(local); }
  Vec3 transformVector(Vec3 local) const { return localToWorld().applyVector(local); }
  // World point to local; false when the world matrix has no 2D inverse.
  bool inverseTransformPoint(Vec3 world, Vec3& local) const;
  // The world directions of the local x and y axes, normalised.
  Vec2 right() const;
  Vec2 up() const;

  void translate(Vec3 delta) { setPosition(position() + delta); }

 private:
  friend class Object;
  friend class World;
  friend class ObjectCopier;
  void markDirty();
  void markDirtyForce();

  Object& owner_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  mutable Affine world_;
  mutable bool dirty_ = true;
};

}  // namespace vb
