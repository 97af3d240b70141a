#pragma once
// The base of 2D joints: ties the body on this object to a connected body, or to
// the world when none is set. Anchors are points in each object's local units.
// Fields are live: motor and limit switches apply before the next step; other
// changes (anchors, connected body) rebuild the joint.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

class b2Joint;
class b2Body;
class b2World;

namespace vb {

class Body2D;
class PhysicsSystem;

class Joint2D : public Component {
  VB_COMPONENT(Joint2D, Component)
 public:
  // The other body; none ties this one to a fixed point of the world.
  Handle<Body2D> connectedBody;
  // Whether the two joined bodies still collide with each other.
  bool enableCollision = false;
  // The joint's point on this object, in its local units.
  Vec2 anchor;
  // The joint's point on the connected object (or in the world), in its local units.
  Vec2 connectedAnchor;
  // Place connectedAnchor where `anchor` is when the joint is made, so nothing jumps
  // (on for hinges and fixed joints, off for distance and spring joints).
  bool autoConfigureConnectedAnchor = true;

  ~Joint2D() override;

  // The body this joint belongs to (on its own object), or none.
  Body2D* body() const;
  // True while the joint holds in the simulation.
  bool isActive() const { return joint_ != nullptr; }
  // Sets connectedBody and rebuilds the joint now (a fixed joint connected to its own body lets go).
  void setConnectedBody(Body2D* other);

 protected:
  void onEnable() override;
  void onDisable() override;

  // Whether the joint should exist with this connected body (a fixed joint lets go of its own body).
  virtual bool wantsJoint(const Body2D* own, const Body2D* other) const;
  // Makes the Box2D joint; anchors are world points worked out from the fields.
  virtual b2Joint* create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchorWorld, Vec2 otherAnchorWorld) = 0;
  // Pushes live fields (motor, limits, springs) into the joint.
  virtual void applyLive(b2Joint& joint) = 0;
  // True when a field that needs a new joint changed since it was made.
  virtual bool structureChanged() const { return false; }
  virtual void markBuilt() {}
  b2Joint* joint() const { return joint_; }

 private:
  friend class PhysicsSystem;
  friend class DebugDraw;
  PhysicsSystem* system() const;
  // Brings the joint up to date; called before each step.
  void sync();
  void release();

  mutable PhysicsSystem* system_ = nullptr;
  bool registered_ = false;
  b2Joint* joint_ = nullptr;
  Body2D* builtOwn_ = nullptr;
  Body2D* builtOther_ = nullptr;
  bool builtToWorld_ = false;
  Vec2 builtAnchor_, builtConnectedAnchor_;
  bool builtCollision_ = false;
  bool builtAuto_ = true;
  bool warned_ = false;
};

}  // namespace vb
