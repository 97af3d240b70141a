#pragma once
// Internal: one contact callback waiting to be delivered to both sides of a pair.
#include <cstdint>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace vb {

class Collider;
class Object;

enum class ContactKind : std::uint8_t {
  CollisionEnter,
  CollisionStay,
  CollisionExit,
  TriggerEnter,
  TriggerStay,
  TriggerExit,
};

inline bool isExit(ContactKind k) { return k == ContactKind::CollisionExit || k == ContactKind::TriggerExit; }
inline bool isCollision(ContactKind k) { return k <= ContactKind::CollisionExit; }

// Pairs are keyed by the colliders' ids, lower first: the stable order of delivery.
inline std::uint64_t pairKey(std::uint32_t idA, std::uint32_t idB) {
  return idA < idB ? (std::uint64_t(idA) << 32) | idB : (std::uint64_t(idB) << 32) | idA;
}

struct ContactEvent {
  ContactKind kind = ContactKind::CollisionEnter;
  std::uint64_t key = 0;
  Collider* a = nullptr;  // the lower id
  Collider* b = nullptr;
  std::uint32_t epochA = 0, epochB = 0;
  // Made when a collider left physics: delivered although it is out, while both still exist.
  bool left = false;
  std::shared_ptr<LifeToken> lifeA, lifeB;
  Object* bodyObjectA = nullptr;  // the bodies' objects when it left
  Object* bodyObjectB = nullptr;
  std::shared_ptr<LifeToken> bodyLifeA, bodyLifeB;
  // Velocity of b relative to a when it left (collision exits).
  Vec2 relativeVelocity;
  // An exit right after the enter of a pair that met and parted within one step:
  // told only when that enter was.
  bool afterEnter = false;
  // The solid pair's record while the event is live (the contact tracker's own).
  const void* pair = nullptr;
};

}  // namespace vb
