#pragma once
// A rigid body: makes its object (and the colliders on it and below it) move
// under physics. The fields are the scene's values and stay live: a change is
// taken up before the next physics step or query. Angles are degrees at this
// API, positions and lengths world units, velocities world units per second.
// Transform writes on the object are teleports.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace vb {

class Collider;
class PhysicsSystem;

// How a body moves.
enum class BodyType {
  Dynamic,    // moved by forces, gravity and contacts
  Kinematic,  // moved only by its velocity or movePosition; pushes dynamic bodies
  Static,     // does not move unless teleported
};

// How addForce acts.
enum class ForceMode {
  Force,    // spread over the next physics step: velocity changes by F / mass x step
  Impulse,  // at once: velocity changes by F / mass
};

class Body2D : public Component {
  VB_COMPONENT(Body2D, Component)
 public:
  // Dynamic, kinematic or static; may change at any time, also inside a contact callback.
  BodyType bodyType = BodyType::Dynamic;
  // Mass in kilograms (dynamic bodies), more than 0. Rotational inertia follows the colliders' shapes.
  float mass = 1;
  // Take the mass from the colliders' densities and areas instead of `mass`.
  bool useAutoMass = false;
  // Multiplies the world's gravity for this body.
  float gravityScale = 1;
  // Slows the velocity down over time, per second (0 = none).
  float linearDamping = 0;
  // Slows the spin down over time, per second (0 = none).
  float angularDamping = 0.05f;
  // The body does not rotate.
  bool freezeRotation = false;
  // The body keeps its x (world) whatever pushes it.
  bool freezePositionX = false;
  // The body keeps its y (world) whatever pushes it.
  bool freezePositionY = false;
  // Continuous collision against other moving bodies, for small fast bodies (a pinball).
  bool bullet = false;

  ~Body2D() override;

  // Velocity of the body's origin in world units per second.
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  // Spin in degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  // Pushes the body at its centre of mass (see ForceMode). Wakes it.
  void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
  // Pushes at a world point, which also spins the body.
  void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  // Turning push in newton-metres (Force) or its impulse (Impulse), counter-clockwise positive.
  void addTorque(float torque, ForceMode mode = ForceMode::Force);

  // World position of the body's origin (its object's position).
  Vec2 position() const;
  // Rotation in degrees, not wrapped (a body that turned twice reads 720).
  float rotation() const;
  // Teleports: the object's transform moves with the body; velocities stay.
  void setPosition(Vec2 worldPosition);
  void setRotation(float degrees);
  // Moves the body to this world position during the next physics step, sweeping
  // through contacts on the way (kinematic and dragged bodies, tweens). Its own
  // velocity is back as it was after that step. The last call before a step wins. A
  // move longer than Box2D carries in one step (2 units) is a teleport instead.
  void movePosition(Vec2 worldPosition);
  // The same for the rotation, in degrees.
  void moveRotation(float degrees);

  // Stops the body: velocity and spin 0.
  void stop();
  bool isAwake() const;
  void wakeUp();
  // Centre of mass in world units.
  Vec2 worldCenterOfMass() const;
  // Mass the physics uses now (kilograms); 0 for static and kinematic bodies.
  float currentMass() const;
  // Sets `type` and applies it now.
  void setType(BodyType newType);
  // The colliders attached to this body now (its own and its children's), in order of attachment.
  std::vector<Collider*> attachedColliders() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsSystem;
  friend class Collider;
  friend class Joint2D;
  PhysicsSystem* system() const;
  // Brings fields and a moved transform into the body; true when the Box2D body exists
  // (also while hidden: then it is switched off and keeps what is set).
  bool syncNow() const;
  bool refuse(const char* what, Vec2 v) const;
  bool refuse(const char* what, float v) const;

  mutable PhysicsSystem* system_ = nullptr;
  b2Body* b2_ = nullptr;
  bool registered_ = false;
  std::vector<Collider*> colliders_;
  // What was last given to Box2D.
  BodyType appliedType_ = BodyType::Dynamic;
  float appliedMass_ = -1;
  bool appliedAutoMass_ = false;
  float appliedGravityScale_ = 1;
  float appliedLinearDamping_ = 0;
  float appliedAngularDamping_ = 0;
  bool appliedFreezeRotation_ = false;
  bool appliedBullet_ = false;
  bool massDirty_ = true;
  // The transform as last written or read (world position, summed z rotation in degrees).
  Vec2 syncedPosition_;
  float syncedAngle_ = 0;
  bool transformBad_ = false;
  // The Box2D pose as last written to the transform (radians).
  Vec2 lastB2Position_;
  float lastB2Angle_ = 0;
  // Pending movePosition / moveRotation.
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vec2 movePosition_;
  float moveRotation_ = 0;
  // Velocity to put back after a move step, and the frozen coordinates of this step.
  bool restoreVelocity_ = false;
  Vec2 savedVelocity_;
  float savedAngularVelocity_ = 0;
  Vec2 frozenPosition_;
};

}  // namespace vb
