#pragma once
// A bone. The newest bone takes every touch of the dispatcher on the object
// tagged "Handler": a touch above it throws it towards the finger (a touch on
// the bone itself tosses it up with a small sideways push) with a trail of
// stars. It spins while flying; touching an item, or 2 s without one, ends the
// flight: it drops under "Basura" with gravity 4 and goes below y = -15.
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class Body2D;
class CircleCollider2D;
class Collider;
class SpawnHuesos;
class TouchHandler;

class LanzarHueso : public Component {
  VB_COMPONENT(LanzarHueso, Component)
 public:
  // Newtons per world unit between the bone and the finger, over one physics step.
  static constexpr float THROW_FORCE = 100;
  // Seconds of flight without a hit before the bone is discarded.
  static constexpr float kFlightTime = 2;
  // Degrees per second while flying.
  static constexpr float kSpin = 1000;
  // Gravity scale of a discarded bone.
  static constexpr float kDiscardGravity = 4;
  // Below these heights the trail and the bone are removed.
  static constexpr float kTrailFloor = -10;
  static constexpr float kBoneFloor = -15;

  // The star-trail template.
  Handle<Object> prefabStars;

  // Called on each throw.
  Slot<> onBoneThrow;
  Handle<TouchHandler> touchHandler;
  // The collider found at the last touch.
  Handle<Collider> touchOn;
  Handle<Object> Basura;
  Handle<SpawnHuesos> spawnHuesos;
  Handle<Body2D> rigidbody2D;
  // The trail of the current flight; none before a throw and once removed.
  Handle<Object> starParticles;
  // Bone position minus the touch point (or the toss of a tap on the bone).
  Vec2 Direction;
  // Timing the flight.
  bool contandoTimepo = false;
  // Seconds in flight.
  float TiempoAfuera = 0;
  // May still hit an item.
  bool toco = true;
  // Discarded.
  bool Desactivado = false;
  // Flying.
  bool Lanzado = false;

  void setOnPointCallback(Slot<>::Fn callback) { onBoneThrow.set(std::move(callback)); }

  // Touch callbacks of the dispatcher; moved and ended do nothing.
  void ontouchBegan(int fingerId, Vec2 point);
  void ontouchMoved(int fingerId, Vec2 point);
  void ontouchEnded(int fingerId, Vec2 point);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onTriggerEnter(Collider& other) override;
  void onCollisionEnter(const Collision& collision) override;

 private:
  // Ends the flight: under "Basura", heavy, no more hits.
  void discard();
  // Turns the trail to `degrees` over `seconds`, hidden while it turns.
  void turnTrail(float degrees, float seconds);
  Object* holder() const;
};

}  // namespace vb
