// The concrete joints on Box2D's revolute, weld and distance joints. Box2D's body
// A is the connected body (or the world), body B this object's body.
#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>

#include "engine/core/log.h"
#include "engine/physics/box2d_util.h"
#include "engine/physics/distance_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/spring_joint.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(HingeJoint2D) {
  r.field("useMotor", &HingeJoint2D::useMotor)
      .field("motorSpeed", &HingeJoint2D::motorSpeed)
      .field("maxMotorTorque", &HingeJoint2D::maxMotorTorque)
      .field("useLimits", &HingeJoint2D::useLimits)
      .field("lowerAngle", &HingeJoint2D::lowerAngle)
      .field("upperAngle", &HingeJoint2D::upperAngle);
}
VB_REFLECT(FixedJoint2D) {
  r.field("frequency", &FixedJoint2D::frequency).field("dampingRatio", &FixedJoint2D::dampingRatio);
}
VB_REFLECT(SpringJoint2D) {
  r.field("distance", &SpringJoint2D::distance)
      .field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance)
      .field("frequency", &SpringJoint2D::frequency)
      .field("dampingRatio", &SpringJoint2D::dampingRatio);
}
VB_REFLECT(DistanceJoint2D) {
  r.field("distance", &DistanceJoint2D::distance)
      .field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance)
      .field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
}

namespace {

// NaN and infinities fall back here because the joint fields are plain public values, and a single
// one handed to Box2D would spread through the solver into body positions.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// The parts every joint definition shares: the two bodies and their anchors.
template <class Def>
void connect(Def& def, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor, bool collide) {
  def.bodyA = other;
  def.bodyB = own;
  // Box2D stores anchors in body space, so the world points are converted with the bodies' present
  // transforms. Both bodies must already stand where their objects are; PhysicsSystem::sync
  // updates bodies before joints.
  def.localAnchorA = other->GetLocalPoint(toB2(otherAnchor));
  def.localAnchorB = own->GetLocalPoint(toB2(ownAnchor));
  def.collideConnected = collide;
}

}  // namespace

// --- hinge ------------------------------------------------------------------------------

b2Joint* HingeJoint2D::create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor) {
  b2RevoluteJointDef def;
  connect(def, own, other, ownAnchor, otherAnchor, enableCollision);
  // The pose at creation counts as angle 0. With this body at 30 degrees and the other at 10, the
  // reference is 20 degrees, so a lowerAngle of -45 lets the relative angle fall to -25.
  def.referenceAngle = own->GetAngle() - other->GetAngle();
  b2Joint* j = world.CreateJoint(&def);
  applyLive(*j);
  return j;
}

void HingeJoint2D::applyLive(b2Joint& joint) {
  auto& r = static_cast<b2RevoluteJoint&>(joint);
  float speed = finiteOr(motorSpeed, 0) * kDegToRad;
  float torque = std::max(0.0f, finiteOr(maxMotorTorque, 0));
  // Box2D's motor and limit setters can wake both bodies, so each is called only when its value
  // differs; a resting hinge may then stay asleep.
  if (r.IsMotorEnabled() != useMotor) r.EnableMotor(useMotor);
  if (r.GetMotorSpeed() != speed) r.SetMotorSpeed(speed);
  if (r.GetMaxMotorTorque() != torque) r.SetMaxMotorTorque(torque);
  float lo = finiteOr(lowerAngle, 0) * kDegToRad, hi = finiteOr(upperAngle, 0) * kDegToRad;
  // SetLimits requires lower <= upper, so limits entered the other way round are swapped: 30 and
  // -10 become -10 to 30.
  if (lo > hi) std::swap(lo, hi);
  if (r.IsLimitEnabled() != useLimits) r.EnableLimit(useLimits);
  if (r.GetLowerLimit() != lo || r.GetUpperLimit() != hi) r.SetLimits(lo, hi);
}

float HingeJoint2D::jointAngle() const {
  auto* r = static_cast<b2RevoluteJoint*>(joint());
  // Without a live joint the result is 0, the same as a hinge in its creation pose; isActive tells
  // the two apart.
  return r ? r->GetJointAngle() * kRadToDeg : 0;
}

float HingeJoint2D::jointSpeed() const {
  auto* r = static_cast<b2RevoluteJoint*>(joint());
  return r ? r->GetJointSpeed() * kRadToDeg : 0;
}

// --- fixed ------------------------------------------------------------------------------

b2Joint* FixedJoint2D::create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor) {
  b2WeldJointDef def;
  connect(def, own, other, ownAnchor, otherAnchor, enableCollision);
  // Keeps the relative angle the bodies have now; a reference of 0 would twist them into line.
  def.referenceAngle = own->GetAngle() - other->GetAngle();
  b2Joint* j = world.CreateJoint(&def);
  applyLive(*j);
  return j;
}

void FixedJoint2D::applyLive(b2Joint& joint) {
  auto& w = static_cast<b2WeldJoint&>(joint);
  // Zero stiffness and damping make the weld rigid in rotation, and a frequency above 0 makes it
  // springy. The stiffness is derived from the bodies' rotational inertia, so a call after a mass
  // change yields new values.
  float stiffness = 0, damping = 0;
  float hz = finiteOr(frequency, 0);
  if (hz > 0) b2AngularStiffness(stiffness, damping, hz, finiteOr(dampingRatio, 0), w.GetBodyA(), w.GetBodyB());
  if (w.GetStiffness() != stiffness) w.SetStiffness(stiffness);
  if (w.GetDamping() != damping) w.SetDamping(damping);
}

// --- spring -----------------------------------------------------------------------------

b2Joint* SpringJoint2D::create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor) {
  // Overwrites the public field, so distance afterwards holds the measured length: anchors at (0,
  // 0) and (3, 4) give 5.
  if (autoConfigureDistance) distance = Vec2::distance(ownAnchor, otherAnchor);
  b2DistanceJointDef def;
  connect(def, own, other, ownAnchor, otherAnchor, enableCollision);
  def.length = std::max(b2_linearSlop, finiteOr(distance, 1));
  // Limits this wide leave the length to the spring alone; equal limits would make Box2D treat the
  // joint as a rigid rod.
  def.minLength = 0;
  def.maxLength = FLT_MAX;
  b2Joint* j = world.CreateJoint(&def);
  applyLive(*j);
  return j;
}

void SpringJoint2D::applyLive(b2Joint& joint) {
  auto& d = static_cast<b2DistanceJoint&>(joint);
  float length = std::max(b2_linearSlop, finiteOr(distance, 1));
  if (d.GetLength() != length) d.SetLength(length);
  float stiffness = 0, damping = 0;
  // The floor of 0.01 keeps the stiffness above zero for bodies with mass. At zero stiffness Box2D
  // applies no spring force, and the bodies would drift apart freely.
  b2LinearStiffness(stiffness, damping, std::max(0.01f, finiteOr(frequency, 1)), finiteOr(dampingRatio, 0),
                    d.GetBodyA(), d.GetBodyB());
  if (d.GetStiffness() != stiffness) d.SetStiffness(stiffness);
  if (d.GetDamping() != damping) d.SetDamping(damping);
}

// --- distance ---------------------------------------------------------------------------

b2Joint* DistanceJoint2D::create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor) {
  if (autoConfigureDistance) distance = Vec2::distance(ownAnchor, otherAnchor);
  b2DistanceJointDef def;
  connect(def, own, other, ownAnchor, otherAnchor, enableCollision);
  def.length = std::max(b2_linearSlop, finiteOr(distance, 1));
  // Equal limits make a rod, a lower limit of 0 makes a rope: distance 4 holds the anchors at 4,
  // or anywhere from 0 to 4 with maxDistanceOnly. Stiffness stays at its default of zero, so no
  // spring acts between the limits.
  def.minLength = maxDistanceOnly ? 0 : def.length;
  def.maxLength = def.length;
  b2Joint* j = world.CreateJoint(&def);
  applyLive(*j);
  return j;
}

void DistanceJoint2D::applyLive(b2Joint& joint) {
  auto& d = static_cast<b2DistanceJoint&>(joint);
  float length = std::max(b2_linearSlop, finiteOr(distance, 1));
  float minLength = maxDistanceOnly ? 0 : length;
  if (d.GetLength() != length) d.SetLength(length);
  if (d.GetMaxLength() != length) d.SetMaxLength(length);
  if (d.GetMinLength() != minLength) d.SetMinLength(minLength);
}

}  // namespace vb
