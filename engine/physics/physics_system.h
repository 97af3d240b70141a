#pragma once
// The 2D physics of a world, on Box2D 2.4. Each fixed step of 0.02 s (after the
// components' physics-step callbacks) it brings moved transforms and changed
// fields into Box2D, steps, writes the bodies back to their transforms, runs its
// own trigger pass and then delivers contact callbacks, outside Box2D's lock, in
// a stable order. Components find it themselves: a world gets one the first time
// a body, collider or joint appears in it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/physics/layer_matrix.h"

class b2World;
class b2Body;

namespace vb {

class Body2D;
class Collider;
class ContactTracker;
class Joint2D;
class Object;
class RenderSystem;
class TriggerPass;
struct RaycastHit;
struct ShapeFrame;
struct ContactEvent;

// A line of the debug overlay, in world units.
struct DebugLine {
  Vec2 a, b;    // ends, world units
  Color color;  // by kind: solid, static, asleep, trigger, joint
};

class PhysicsSystem : public System {
 public:
  // Velocity and position solver passes per step: more is stiffer and slower.
  int velocityIterations = 8;
  int positionIterations = 3;

  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The physics of this world, made and added when it has none yet.
  static PhysicsSystem& of(World& world);
  // The physics of this world, or null.
  static PhysicsSystem* find(const World& world);

  // World gravity in world units per second squared.
  Vec2 gravity() const;
  void setGravity(Vec2 gravity);

  // Brings moved transforms and changed fields into Box2D now (queries call it).
  void sync();
  // One physics step of fixedDeltaTime (the world calls it in the frame order).
  void onFixedStep(World& world) override;
  // Frame step 8: reads the overlay's toggle.
  void onRender(World& world) override;

  // Queries; see Physics2D for their meaning.
  // Every collider under the point, top-drawn first; the top one; the closest ray hit;
  // colliders overlapping a circle or a turned box (creation order).
  std::vector<Collider*> collidersAt(Vec2 point, LayerMask mask);
  Collider* topColliderAt(Vec2 point, LayerMask mask);
  RaycastHit raycast(Vec2 origin, Vec2 direction, float maxDistance, LayerMask mask);
  std::vector<Collider*> overlapCircle(Vec2 center, float radius, LayerMask mask);
  std::vector<Collider*> overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask);

  // The debug overlay: every collider (solid green, triggers yellow, sleeping grey) and joint (blue).
  bool debugDraw() const { return debugDraw_; }
  void setDebugDraw(bool on) { debugDraw_ = on; }
  void toggleDebugDraw() { debugDraw_ = !debugDraw_; }
  // The overlay's lines as of now.
  std::vector<DebugLine> debugLines();
  // Window mode: the overlay is drawn over the cameras' output (through the main camera)
  // while it is on, and switched each frame `togglePressed` says true (a key that went down).
  void showDebugOverlayIn(RenderSystem& render, std::function<bool()> togglePressed = {});

  // Measurements of the last step.
  struct Stats {
    double stepMicros = 0;         // Box2D's own step
    double triggerPassMicros = 0;  // the trigger pass
    double dispatchMicros = 0;     // contact callbacks
    int collisionPairs = 0;        // touching solid pairs
    int triggerPairs = 0;          // overlapping trigger pairs
    int events = 0;                // callbacks' events delivered
  };
  const Stats& stats() const { return stats_; }
  // Steps run so far.
  std::uint64_t stepCount() const { return steps_; }
  bool inStep() const { return inStep_; }

  // Everything registered, for tools and the overlay.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<Body2D*>& bodies() const { return bodies_; }

 private:
  friend class Body2D;
  friend class Collider;
  friend class Joint2D;
  friend class ContactTracker;
  friend class TriggerPass;
  friend class DebugDraw;

  // Registration, from the components' enable and disable.
  void addBody(Body2D& body);
  void removeBody(Body2D& body, bool quiet);
  void destroyBody(Body2D& body);
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider, bool quiet);
  void colliderFreed(const Collider& collider);
  void detach(Collider& collider);
  void addJoint(Joint2D& joint);
  void removeJoint(Joint2D& joint);
  // Tells the queued contact events now (outside a step: time reads as in one).
  void flushEvents(World& world);

  // Sync steps.
  void syncBody(Body2D& body);
  // Builds colliders enabled since the last sync.
  void syncPending();
  void syncCollider(Collider& collider);
  void buildFixtures(Collider& collider, const ShapeFrame& frame);
  static ShapeFrame frameFor(const Collider& collider, const Body2D* body);
  void destroyFixtures(Collider& collider);
  // Takes a collider out of physics, with exit events for what it touched.
  void retire(Collider& collider, bool quiet);
  Body2D* findBody(const Collider& collider) const;
  void applyMass(Body2D& body);
  void writeBack(Body2D& body);
  void beforeStep(Body2D& body, float dt);
  void afterStep(Body2D& body);
  bool accepts(const Collider& c, LayerMask mask) const;
  std::uint32_t nextColliderId() { return ++lastColliderId_; }

  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  std::unique_ptr<ContactTracker> contacts_;
  std::unique_ptr<TriggerPass> triggers_;
  struct Listeners;
  std::unique_ptr<Listeners> listeners_;
  std::vector<Body2D*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<Joint2D*> joints_;
  std::vector<Collider*> pending_;
  std::vector<ContactEvent> events_;
  std::uint32_t lastColliderId_ = 0;
  std::uint32_t matrixVersion_ = 0;
  std::uint64_t steps_ = 0;
  bool inStep_ = false;
  bool debugDraw_ = false;
  std::function<bool()> debugToggle_;
  std::shared_ptr<PhysicsSystem*> overlayTarget_;  // cleared when this system goes
  Stats stats_;
};

}  // namespace vb
