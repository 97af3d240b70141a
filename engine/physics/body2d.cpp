/*
 * Lets game code steer a Box2D body through a component. Enabling registers the component with the
 * world's PhysicsSystem. Calls that push or turn the body first refuse non-finite numbers, then
 * use syncNow to bring field and transform changes into Box2D, and only then touch b2_. While
 * there is no Box2D body, pushes do nothing and position and rotation are read from the transform.
 */
#include "engine/physics/body2d.h"

#include <box2d/box2d.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_util.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/reflect_impl.h"

VB_ENUM_NAMES(vb::BodyType, "Dynamic", "Kinematic", "Static");
VB_ENUM_NAMES(vb::ForceMode, "Force", "Impulse");

namespace vb {

VB_REFLECT(Body2D) {
  r.field("bodyType", &Body2D::bodyType)
      .field("mass", &Body2D::mass)
      .field("useAutoMass", &Body2D::useAutoMass)
      .field("gravityScale", &Body2D::gravityScale)
      .field("linearDamping", &Body2D::linearDamping)
      .field("angularDamping", &Body2D::angularDamping)
      .field("freezeRotation", &Body2D::freezeRotation)
      .field("freezePositionX", &Body2D::freezePositionX)
      .field("freezePositionY", &Body2D::freezePositionY)
      .field("bullet", &Body2D::bullet)
      .method("stop", &Body2D::stop)
      .method("wakeUp", &Body2D::wakeUp);
}

Body2D::~Body2D() {
  // Covers a body deleted without onDestroy having run. After onDestroy this can be a second call
  // for the same body, which destroyBody has to accept.
  if (system_) system_->destroyBody(*this);
}

PhysicsSystem* Body2D::system() const {
  // Looked up on first use and cached. Teardown tests system_ directly instead, so a component
  // that never reached physics does not look the system up just to leave it.
  if (!system_) system_ = &PhysicsSystem::of(world());
  return system_;
}

void Body2D::onEnable() { system()->addBody(*this); }

void Body2D::onDisable() {
  if (system_) system_->removeBody(*this, false);
}

void Body2D::onDestroy() {
  if (!system_) return;
  // Queued events go out first, while the body they may refer to still exists.
  system_->flushEvents(world());
  system_->destroyBody(*this);
}

bool Body2D::syncNow() const {
  // A hidden body keeps its Box2D body (switched off), so what is set now holds when it is shown.
  if (!b2_ || !system_) return false;
  // Const getters come through here as well, so merely reading position() can push pending changes
  // into Box2D.
  system_->syncBody(const_cast<Body2D&>(*this));
  if (registered_) system_->syncPending();
  return true;
}

bool Body2D::refuse(const char* what, Vec2 v) const {
  // True means "refused". Callers test this before syncNow, so a NaN or infinity leaves the body
  // untouched.
  if (isFinite(v)) return false;
  Log::warning("physics: " + quoted(object()) + ": " + what + " " + vecText(v) + " refused: not a finite number");
  return true;
}

bool Body2D::refuse(const char* what, float v) const {
  if (std::isfinite(v)) return false;
  Log::warning("physics: " + quoted(object()) + ": " + what + " " + std::to_string(v) +
               " refused: not a finite number");
  return true;
}

// Read without a sync: this is the velocity Box2D holds now, or zero without a body.
Vec2 Body2D::velocity() const { return b2_ ? fromB2(b2_->GetLinearVelocity()) : Vec2{}; }

void Body2D::setVelocity(Vec2 v) {
  if (refuse("velocity", v) || !syncNow()) return;
  b2_->SetLinearVelocity(toB2(v));
  // SetLinearVelocity wakes a sleeping body only for a non-zero velocity; this wakes it for zero
  // too.
  b2_->SetAwake(true);
}

float Body2D::angularVelocity() const { return b2_ ? b2_->GetAngularVelocity() * kRadToDeg : 0; }

void Body2D::setAngularVelocity(float degreesPerSecond) {
  if (refuse("angular velocity", degreesPerSecond) || !syncNow()) return;
  // A body with fixed rotation keeps its spin as it is and is not woken.
  if (b2_->IsFixedRotation()) return;
  b2_->SetAngularVelocity(degreesPerSecond * kDegToRad);
  b2_->SetAwake(true);
}

void Body2D::addForce(Vec2 force, ForceMode mode) {
  if (refuse("force", force) || !syncNow()) return;
  // On a body of mass 2, an impulse of 10 changes the velocity by 5 at once; a force of 10 over a
  // 0.02 s step changes it by 0.1.
  if (mode == ForceMode::Impulse)
    b2_->ApplyLinearImpulseToCenter(toB2(force), true);
  else
    b2_->ApplyForceToCenter(toB2(force), true);
}

void Body2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  if (refuse("force", force) || refuse("force position", worldPoint) || !syncNow()) return;
  if (mode == ForceMode::Impulse)
    b2_->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
  else
    b2_->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void Body2D::addTorque(float torque, ForceMode mode) {
  if (refuse("torque", torque) || !syncNow()) return;
  if (mode == ForceMode::Impulse)
    b2_->ApplyAngularImpulse(torque, true);
  else
    b2_->ApplyTorque(torque, true);
}

Vec2 Body2D::position() const {
  // Syncing first makes a transform written earlier in the same frame show up in the result.
  if (syncNow()) return fromB2(b2_->GetPosition());
  return transform().position().xy();
}

float Body2D::rotation() const {
  if (syncNow()) return b2_->GetAngle() * kRadToDeg;
  return worldAngleZ(transform());
}

void Body2D::setPosition(Vec2 p) {
  if (refuse("position", p)) return;
  Transform& t = transform();
  // The transform is written first and the body follows in syncNow, so the position also holds
  // when no Box2D body exists yet. The object's z is kept.
  t.setPosition({p.x, p.y, t.position().z});
  syncNow();
}

void Body2D::setRotation(float degrees) {
  if (refuse("rotation", degrees)) return;
  Transform& t = transform();
  Object* parent = object().parent();
  Vec3 e = t.localEulerAnglesUnwrapped();
  // The angle asked for is a world angle: 90 under a parent turned by 30 stores a local 60.
  e.z = degrees - (parent ? worldAngleZ(parent->transform()) : 0);
  t.setLocalEulerAngles(e);
  if (syncNow()) {
    // Exactly this angle, not one read back through the transform.
    b2_->SetTransform(b2_->GetPosition(), degrees * kDegToRad);
    // Keeps the record of the last pose in step with the angle just set directly.
    lastB2Angle_ = b2_->GetAngle();
  }
}

void Body2D::movePosition(Vec2 p) {
  if (refuse("move position", p)) return;
  // Only recorded here, with no sync; a later call overwrites the target.
  movePosition_ = p;
  hasMovePosition_ = true;
}

void Body2D::moveRotation(float degrees) {
  if (refuse("move rotation", degrees)) return;
  moveRotation_ = degrees;
  hasMoveRotation_ = true;
}

void Body2D::stop() {
  if (!syncNow()) return;
  // Setting zero does not wake a body, so a sleeping one is not roused by these two calls. A
  // recorded movePosition stays pending.
  b2_->SetLinearVelocity({0, 0});
  b2_->SetAngularVelocity(0);
}

bool Body2D::isAwake() const { return b2_ && b2_->IsAwake(); }

void Body2D::wakeUp() {
  if (syncNow()) b2_->SetAwake(true);
}

Vec2 Body2D::worldCenterOfMass() const {
  if (syncNow()) return fromB2(b2_->GetWorldCenter());
  return transform().position().xy();
}

float Body2D::currentMass() const { return syncNow() ? b2_->GetMass() : 0; }

void Body2D::setType(BodyType newType) {
  // The field is stored even without a Box2D body, for a later sync to take up.
  bodyType = newType;
  syncNow();
}

std::vector<Collider*> Body2D::attachedColliders() const {
  // Syncs first so that recent attachments count. The caller gets a copy of the list, which later
  // attachments do not alter.
  if (system_) system_->sync();
  return colliders_;
}

}  // namespace vb
