#pragma once
// Internal: which solid pairs touch (from Box2D's contact listener), and the
// delivery of every contact callback to the components on both sides.
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_event.h"

class b2Body;
class b2Contact;

namespace vb {

class Component;
class PhysicsSystem;

class ContactTracker {
 public:
  explicit ContactTracker(PhysicsSystem& system) : system_(system) {}

  // The exit of a pair one of whose colliders is leaving physics, with what the delivery
  // needs once that collider is gone (lives, the bodies' objects). Shared with the trigger pass.
  static ContactEvent leavingEvent(ContactKind kind, std::uint64_t key, Collider* a, Collider* b);

  // From Box2D's listener.
  void begin(b2Contact& contact);
  void end(b2Contact& contact);

  // After a step: enter, stay and exit events of solid pairs, in key order.
  void collect(std::vector<ContactEvent>& out);
  // A collider leaves physics: exits for its solid pairs are queued.
  void removeCollider(const Collider& collider, std::vector<ContactEvent>& queue);
  // Forgets every pair of a collider that is going away without callbacks.
  void forget(const Collider& collider);
  int pairCount() const { return live_; }

  // Delivers events: first those queued, then `events`, then what callbacks queued meanwhile.
  void dispatch(std::vector<ContactEvent>& events);
  // Delivers only the queued events now.
  void flushQueue();
  std::vector<ContactEvent>& queue() { return queue_; }
  // A collider is freed: events naming it are dropped.
  void colliderFreed(const Collider& collider);
  int delivered() const { return delivered_; }
  // A new step: what is known about who listens is stale.
  void beginStep() { ++stamp_; }
  // No component on the collider's object or its body's object overrides a contact callback:
  // nobody hears its contacts. Worked out once a step (a listener added by a callback hears
  // from the next), and only again when a component came or went.
  bool silent(Collider& collider);
  // Whether a component on either side of a pair overrides the callback of this kind.
  bool hears(Collider& a, Collider& b, ContactKind kind);

 private:
  // How a body moved: velocity, spin (radians per second) and centre of mass.
  struct Motion {
    Vec2 velocity;
    float spin = 0;
    Vec2 center;
    Vec2 at(Vec2 p) const { return velocity + Vec2{-spin * (p.y - center.y), spin * (p.x - center.x)}; }
  };
  struct Pair {
    std::uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    int touching = 0;
    b2Contact* contact = nullptr;
    bool reported = false;  // enter delivered
    bool dead = false;      // forgotten; dropped at the next collect
    // The contact callbacks either side hears, as of Object::structureVersion() hooksVersion.
    unsigned hooks = 0;
    std::uint64_t hooksVersion = ~std::uint64_t{0};
    // The bodies' motion at the first touch, before the step resolved it.
    Motion enterA, enterB;
  };
  // The collision from a's side: normal, points, relative velocity.
  void fromSideA(const ContactEvent& e, ContactGeometry& out) const;
  // Normal and points of a pair's contact now, from a's side; relative velocity from these motions.
  void capture(const Pair& p, b2Contact& contact, const Motion* a, const Motion* b, ContactGeometry& out) const;
  static Motion motionOf(const b2Body* body);
  bool deliver(const ContactEvent& e);
  void deliverSide(const ContactEvent& e, bool sideA, ContactGeometrySource& geometry);
  const std::vector<Collider::Listener>& listenersOf(Collider& c);
  bool usable(const ContactEvent& e, Collider* c, std::uint32_t epoch) const;
  // What either side of a pair hears; looked up again only after a component came or went.
  unsigned pairHooks(Pair& p);

  PhysicsSystem& system_;
  Pair* find(std::uint64_t key);
  template <class Fn>
  void eachLivePair(Fn fn);

  // Sorted by key. Pairs begun during a step wait in added_ (also sorted) until collect
  // merges them; records never move while events point at them.
  std::vector<Pair> pairs_, added_;
  int live_ = 0;
  std::vector<ContactEvent> queue_;
  std::vector<const Collider*> freed_;  // freed while delivering
  int dispatching_ = 0;
  std::uint64_t stamp_ = 1;
  bool lastEnterDelivered_ = false;
  int delivered_ = 0;
};

}  // namespace vb
