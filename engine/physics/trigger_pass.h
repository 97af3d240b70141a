#pragma once
// Internal: our own pass over every trigger after each step. Box2D makes no contact
// for a pair in which neither body is dynamic, and we keep it from making any for
// triggers at all: each trigger asks the broadphase what is near, tests the exact
// shapes for overlap and compares with the last step, which gives enter, stay and
// exit for every kind of body, and for colliders without one.
#include <cstdint>
#include <vector>

#include "engine/physics/contact_event.h"

namespace vb {

class PhysicsSystem;

class TriggerPass {
 public:
  explicit TriggerPass(PhysicsSystem& system) : system_(system) {}

  // Finds the overlapping pairs now and appends their events in key order.
  void run(std::vector<ContactEvent>& out);
  // A collider leaves physics: exits for its pairs are queued.
  void removeCollider(const Collider& collider, std::vector<ContactEvent>& queue);
  void forget(const Collider& collider);
  // The enter of this pair has been told.
  void markReported(std::uint64_t key);
  int pairCount() const { return static_cast<int>(pairs_.size()); }

 private:
  struct Pair {
    std::uint64_t key;
    Collider* a;
    Collider* b;
    bool reported = false;
    bool operator<(const Pair& o) const { return key < o.key; }
  };
  Pair* findPair(std::uint64_t key);

  PhysicsSystem& system_;
  std::vector<Pair> pairs_;  // sorted by key
  std::vector<Pair> found_;
};

}  // namespace vb
