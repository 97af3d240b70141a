#pragma once
// The base of every 2D collider: a shape on an object. A collider belongs to the
// nearest body on its object or above it; with none it is static. Each collider is
// its own identity, also when an object has several. Fields are the scene's values
// and stay live: a change is taken up before the next physics step or query, and a
// change of shape or world scale rebuilds the fixture. Hiding the object or
// disabling the collider takes it out of physics, contacts and queries.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace vb {

class Body2D;
class PhysicsSystem;
struct ShapeFrame;
struct ShapeList;

class Collider : public Component {
  VB_COMPONENT(Collider, Component)
 public:
  // Detects overlaps without pushing: trigger callbacks instead of collisions. May change at run time.
  bool isTrigger = false;
  // Centre of the shape in the object's local units.
  Vec2 offset;
  // Surface friction, 0 or more. Two colliders combine as sqrt(f1 x f2).
  float friction = 0.4f;
  // Restitution, 0 (no bounce) to 1 (keeps all speed). Two colliders combine as the larger.
  float bounciness = 0;
  // Kilograms per square world unit, used for bodies with useAutoMass and for rotational inertia.
  float density = 1;

  ~Collider() override;

  // The body this collider moves with, or none when it is static on its own.
  Body2D* attachedBody() const;
  // Whether the world point lies inside the shape (circle, box, polygon; edges hold no points).
  // False while the collider is disabled or its object hidden.
  bool containsPoint(Vec2 worldPoint) const;
  // World-space box around the shape; empty (w = h = 0) at its position when it has no shape.
  Rect bounds() const;
  // True while the collider takes part in physics (enabled, on an active object, with a valid shape).
  bool isInPhysics() const { return !fixtures_.empty(); }
  // Creation order among colliders: the stable order of contact callbacks.
  std::uint32_t id() const { return id_; }
  // Sets `isTrigger` and applies it now.
  void setTrigger(bool trigger);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Shapes of this collider, for the given mapping of its local points into the body's frame.
  virtual void buildShapes(const ShapeFrame& frame, ShapeList& out) const = 0;
  // True when a shape field differs from what was last built; markShapeBuilt records it.
  virtual bool shapeFieldsChanged() const = 0;
  virtual void markShapeBuilt() = 0;
  // Whether the shape holds area (edges do not).
  virtual bool hasArea() const { return true; }

 private:
  friend class PhysicsSystem;
  friend class ContactTracker;
  friend class TriggerPass;
  friend class Body2D;
  friend class DebugDraw;
  PhysicsSystem* system() const;

  mutable PhysicsSystem* system_ = nullptr;
  std::uint32_t id_ = 0;
  bool registered_ = false;
  // Bumped each time the collider leaves physics: events made before are stale.
  std::uint32_t epoch_ = 0;
  Body2D* body_ = nullptr;  // attached body; null when static on its own
  // The body found up the hierarchy, valid while the object structure version is foundBodyVersion_.
  mutable Body2D* foundBody_ = nullptr;
  mutable std::uint64_t foundBodyVersion_ = ~std::uint64_t{0};
  b2Body* ownBody_ = nullptr;  // the static Box2D body of a bodiless collider
  std::vector<b2Fixture*> fixtures_;
  // What the fixtures were built from.
  bool builtTrigger_ = false;
  Vec2 builtOffset_;
  float builtFriction_ = 0, builtBounciness_ = 0, builtDensity_ = 0;
  float builtFrame_[6] = {};  // the local-to-body mapping
  int appliedLayer_ = 0;
  // Transform::version() when the collider was last synced: unchanged, its frame and pose are too.
  std::uint64_t syncedVersion_ = ~std::uint64_t{0};
  bool needsBuild_ = true;
  bool shapeWarned_ = false;
  // What on its object and its body's object hears contacts, as worked out for the current step.
  struct Listener {
    Component* component;
    std::shared_ptr<LifeToken> life;
    unsigned hooks;  // the contact callbacks its type overrides
  };
  std::vector<Listener> listeners_;
  unsigned hears_ = 0;  // the listeners' hooks together
  std::uint64_t listenStamp_ = 0;
  // What the list was made from: the objects' component versions and the body's object.
  bool listenBuilt_ = false;
  std::uint64_t listenOwnVersion_ = 0, listenBodyVersion_ = 0;
  const Object* listenBodyObject_ = nullptr;
  // Pose of the own static body as last synced.
  Vec2 syncedPosition_;
  float syncedAngle_ = 0;
};

}  // namespace vb
