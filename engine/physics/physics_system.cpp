/*
 * Runs the Box2D world behind the physics components and carries its results back into transforms
 * and events. onFixedStep syncs changed bodies, colliders and joints, applies requested moves,
 * steps the world, writes moved bodies back, then merges and dispatches contact and trigger
 * events. Components hold copies of the values last applied, built or synced, and a difference
 * from those copies is what causes work. A disabled body keeps its Box2D body switched off, while
 * a retired collider loses its fixtures until a later sync rebuilds them. Bodies and fixtures must
 * not be destroyed while the world is locked.
 */
#include "engine/physics/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box2d_util.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/debug_draw.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/shape_builder.h"
#include "engine/physics/trigger_pass.h"

namespace vb {

std::string vecText(Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%g, %g)", v.x, v.y);
  return buf;
}

namespace {

using Clock = std::chrono::steady_clock;
double micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

// A value other than Kinematic or Static becomes a dynamic body.
b2BodyType toB2Type(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// The tolerance is absolute up to 1 and relative above it: 0.00001 near 0.5, but 0.001 near 100.
// Exact comparison would see rounding noise in a recomputed frame as a change and rebuild
// fixtures.
bool nearlyEqual(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(a)); }

}  // namespace

struct PhysicsSystem::Listeners : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Listeners(PhysicsSystem& s) : system(s) {}
  PhysicsSystem& system;

  void BeginContact(b2Contact* contact) override { system.contacts_->begin(*contact); }
  void EndContact(b2Contact* contact) override { system.contacts_->end(*contact); }

  // Triggers make no Box2D contacts (our own pass handles them); layers go through the matrix.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;
    const Collider* ca = colliderOf(a);
    const Collider* cb = colliderOf(b);
    if (!ca || !cb) return false;
    // Uses the layer last applied by syncCollider, so a layer change takes effect together with
    // the Refilter call made there.
    return LayerMatrix::global().collides(ca->appliedLayer_, cb->appliedLayer_);
  }

  void SayGoodbye(b2Joint* joint) override {
    // Destroying a body makes Box2D destroy the joints on it as well. Clearing the pointer here
    // keeps the component from using or destroying a joint that is already gone.
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
  }
  void SayGoodbye(b2Fixture*) override {}
};

PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      contacts_(std::make_unique<ContactTracker>(*this)),
      triggers_(std::make_unique<TriggerPass>(*this)),
      listeners_(std::make_unique<Listeners>(*this)) {
  world_->SetContactListener(listeners_.get());
  world_->SetContactFilter(listeners_.get());
  world_->SetDestructionListener(listeners_.get());
  b2BodyDef ground;
  ground_ = world_->CreateBody(&ground);
  // Remembering the present version spares the first sync a refilter of everything.
  matrixVersion_ = LayerMatrix::global().version();
}

PhysicsSystem::~PhysicsSystem() {
  // Normally every component has gone before its world's systems; let stragglers forget us.
  for (Body2D* b : bodies_) {
    // The pointers are dropped without calls into Box2D, since world_ frees its bodies, fixtures
    // and joints itself.
    b->b2_ = nullptr;
    b->registered_ = false;
    b->system_ = nullptr;
  }
  for (Collider* c : colliders_) {
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->registered_ = false;
    c->system_ = nullptr;
  }
  for (Joint2D* j : joints_) {
    j->joint_ = nullptr;
    j->registered_ = false;
    j->system_ = nullptr;
  }
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  if (overlayTarget_) *overlayTarget_ = nullptr;
}

PhysicsSystem& PhysicsSystem::of(World& world) {
  if (PhysicsSystem* s = world.system<PhysicsSystem>()) return *s;
  return *world.addSystem<PhysicsSystem>();
}

// Unlike of, this does not add a system, so the result can be null.
PhysicsSystem* PhysicsSystem::find(const World& world) { return world.system<PhysicsSystem>(); }

Vec2 PhysicsSystem::gravity() const { return fromB2(world_->GetGravity()); }

void PhysicsSystem::setGravity(Vec2 g) {
  if (!isFinite(g)) {
    Log::warning("physics: gravity " + vecText(g) + " refused: not a finite number");
    return;
  }
  world_->SetGravity(toB2(g));
  // Box2D does not wake bodies when gravity changes; a sleeping one would hang where it is until
  // something touched it.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// --- registration -------------------------------------------------------------

void PhysicsSystem::addBody(Body2D& body) {
  if (!body.registered_) {
    bodies_.push_back(&body);
    body.registered_ = true;
  }
  // Serves both first use and enabling again: removeBody only switches the Box2D body off, so an
  // existing one is switched back on instead of being made anew.
  if (!body.b2_) {
    const Transform& t = body.transform();
    Vec2 p = t.position().xy();
    float angle = worldAngleZ(t);
    if (!isFinite(p) || !std::isfinite(angle)) {
      Log::warning("physics: " + quoted(body.object()) +
                   ": position or rotation is not a finite number; body starts at (0, 0)");
      p = {};
      angle = 0;
    }
    b2BodyDef def;
    def.type = toB2Type(body.bodyType);
    def.position = vb::toB2(p);
    def.angle = angle * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.b2_ = world_->CreateBody(&def);
    body.appliedType_ = body.bodyType;
    // The applied values mirror what a fresh Box2D body has, so syncBody below pushes just the
    // fields that differ. No accepted mass equals -1, so the mass always counts as changed the
    // first time.
    body.appliedMass_ = -1;
    body.appliedGravityScale_ = 1;
    body.appliedLinearDamping_ = 0;
    body.appliedAngularDamping_ = 0;
    body.appliedFreezeRotation_ = false;
    body.appliedBullet_ = false;
    body.massDirty_ = true;
    body.syncedPosition_ = p;
    body.syncedAngle_ = angle;
    // Equal to the body's starting pose, so writeBack leaves the transform alone until the
    // simulation moves the body.
    body.lastB2Position_ = p;
    body.lastB2Angle_ = def.angle;
  } else {
    body.b2_->SetEnabled(true);
  }
  syncBody(body);
}

void PhysicsSystem::removeBody(Body2D& body, bool quiet) {
  std::vector<Collider*> attached = body.colliders_;
  for (Collider* c : attached) {
    // Must run while body_ is still set, because destroyFixtures finds the host through it.
    // needsBuild_ then lets a later sync build the collider again, on whichever body findBody
    // gives.
    retire(*c, quiet);
    c->body_ = nullptr;
    c->needsBuild_ = true;
  }
  body.colliders_.clear();
  if (body.b2_) body.b2_->SetEnabled(false);
  // Requested moves are dropped, otherwise a body enabled again later would jump to an old target.
  body.hasMovePosition_ = body.hasMoveRotation_ = false;
  std::erase(bodies_, &body);
  body.registered_ = false;
}

void PhysicsSystem::destroyBody(Body2D& body) {
  if (body.registered_) removeBody(body, true);
  if (body.b2_) {
    if (world_->IsLocked()) {
      Log::error("physics: " + quoted(body.object()) + ": body removed during a step");
      return;
    }
    world_->DestroyBody(body.b2_);  // joints on it say goodbye
    body.b2_ = nullptr;
  }
}

void PhysicsSystem::addCollider(Collider& c) {
  if (c.registered_) return;
  // The id is given once and kept through disabling and enabling, so the collider keeps its place
  // in results ordered by id. No fixtures are made here; sync or syncPending builds them.
  if (!c.id_) c.id_ = nextColliderId();
  c.registered_ = true;
  c.needsBuild_ = true;
  colliders_.push_back(&c);
  pending_.push_back(&c);
}

void PhysicsSystem::removeCollider(Collider& c, bool quiet) {
  if (!c.registered_) return;
  retire(c, quiet);
  // retire returns early for a collider without fixtures, so the quiet case clears the trackers
  // here as well.
  if (quiet) {
    contacts_->forget(c);
    triggers_->forget(c);
  }
  detach(c);
  // Only a collider without a Body2D has its own body. It goes after retire, which still needs it
  // as the host of the fixtures.
  if (c.ownBody_) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  std::erase(colliders_, &c);
  std::erase(pending_, &c);
  c.registered_ = false;
}

void PhysicsSystem::addJoint(Joint2D& joint) {
  if (joint.registered_) return;
  joint.registered_ = true;
  joints_.push_back(&joint);
}

void PhysicsSystem::removeJoint(Joint2D& joint) {
  if (!joint.registered_) return;
  // Comes before the joint leaves the list, while it still counts as registered.
  joint.release();
  std::erase(joints_, &joint);
  joint.registered_ = false;
}

void PhysicsSystem::flushEvents(World& world) {
  FixedStepScope inStep(world.time());
  contacts_->flushQueue();
}

void PhysicsSystem::colliderFreed(const Collider& c) {
  contacts_->colliderFreed(c);
  contacts_->forget(c);
  triggers_->forget(c);
}

// --- colliders ------------------------------------------------------------------

void PhysicsSystem::retire(Collider& c, bool quiet) {
  if (c.fixtures_.empty()) return;
  ++c.epoch_;
  // The quiet way just drops the collider's pairs, while the other passes the tracker's queue
  // along for flushEvents to deliver. Both come before destroyFixtures, because Box2D calls
  // EndContact for a touching fixture as it is destroyed.
  if (quiet) {
    contacts_->forget(c);
    triggers_->forget(c);
  } else {
    contacts_->removeCollider(c, contacts_->queue());
    triggers_->removeCollider(c, contacts_->queue());
  }
  destroyFixtures(c);
  c.needsBuild_ = true;
}

void PhysicsSystem::destroyFixtures(Collider& c) {
  if (c.fixtures_.empty()) return;
  b2Body* host = c.body_ ? c.body_->b2_ : c.ownBody_;
  if (world_->IsLocked()) {
    Log::error("physics: " + quoted(c.object()) + ": collider changed during a step");
    return;
  }
  for (b2Fixture* f : c.fixtures_) host->DestroyFixture(f);
  c.fixtures_.clear();
  // DestroyFixture recomputes the body's mass from the remaining fixtures, which discards a mass
  // set by hand; the flag makes syncBody apply it again.
  if (c.body_) c.body_->massDirty_ = true;
}

void PhysicsSystem::detach(Collider& c) {
  if (c.body_) {
    std::erase(c.body_->colliders_, &c);
    c.body_ = nullptr;
  }
}

Body2D* PhysicsSystem::findBody(const Collider& c) const {
  // A body on the collider's own object is the nearest there can be, so no walk is needed.
  if (c.body_ && &c.body_->object() == &c.object()) return c.body_;
  // Runs for every collider at every sync (every point query syncs): the walk is
  // redone only when some object gained or lost a component or changed parent.
  const std::uint64_t version = Object::structureVersion();
  // The cached answer may also be null, meaning no body was found; that too holds until the
  // structure version moves on.
  if (c.foundBodyVersion_ == version) return c.foundBody_;
  const TypeInfo& bodyType = Body2D::staticType();
  Body2D* found = nullptr;
  // Climbs from the collider's object to the root and takes the nearest body, enabled or not.
  // syncCollider decides what a switched-off body means, so a collider does not slip past it to a
  // body higher up.
  for (const Object* o = &c.object(); o && !found; o = o->parent())
    for (const auto& comp : o->components())
      if (comp->type().isA(bodyType)) {
        found = static_cast<Body2D*>(comp.get());
        break;
      }
  c.foundBody_ = found;
  c.foundBodyVersion_ = version;
  return found;
}

namespace {

bool frameChanged(const float built[6], const ShapeFrame& f) {
  const float now[6] = {f.a, f.b, f.c, f.d, f.tx, f.ty};
  for (int i = 0; i < 6; ++i)
    if (!nearlyEqual(built[i], now[i])) return true;
  return false;
}

}  // namespace

// How a collider's local points land in its body's frame.
ShapeFrame PhysicsSystem::frameFor(const Collider& c, const Body2D* body) {
  ShapeFrame f;
  if (!body || &body->object() == &c.object()) {
    // The Box2D body already carries this object's position and rotation, so only the scale is
    // left to bake into the shapes.
    Vec2 s = worldScale2(c.transform());
    f.a = s.x;
    f.d = s.y;
    return f;
  }
  const Affine& m = c.transform().localToWorld();
  const b2Transform& xf = body->b2_->GetTransform();
  float cs = xf.q.c, sn = xf.q.s;
  // Applies the inverse of the body's pose to the collider's world matrix; the transposed rotation
  // undoes the turn. With the body at (2, 0) turned 90 degrees and the collider at (2, 3), dx is 0
  // and dy is 3, so the collider lands at (3, 0) in the body's frame. The pose comes from Box2D,
  // so bodies must be synced before colliders.
  f.a = cs * m.m[0][0] + sn * m.m[1][0];
  f.b = cs * m.m[0][1] + sn * m.m[1][1];
  f.c = -sn * m.m[0][0] + cs * m.m[1][0];
  f.d = -sn * m.m[0][1] + cs * m.m[1][1];
  float dx = m.t.x - xf.p.x, dy = m.t.y - xf.p.y;
  f.tx = cs * dx + sn * dy;
  f.ty = -sn * dx + cs * dy;
  return f;
}

void PhysicsSystem::syncCollider(Collider& c) {
  Body2D* body = findBody(c);
  if (body && !body->registered_) {
    // Its body is switched off: so is the collider.
    retire(c, false);
    detach(c);
    if (c.ownBody_) {
      world_->DestroyBody(c.ownBody_);
      c.ownBody_ = nullptr;
    }
    return;
  }
  ShapeFrame frame = frameFor(c, body);
  // Shape, material, frame and host are fixed into the fixtures, so a change in one of them means
  // building again. Trigger flag and layer can be changed in place, which the else branch does.
  bool rebuild = c.needsBuild_ || body != c.body_ || c.shapeFieldsChanged() || c.offset != c.builtOffset_ ||
                 c.friction != c.builtFriction_ || c.bounciness != c.builtBounciness_ || c.density != c.builtDensity_ ||
                 frameChanged(c.builtFrame_, frame);
  if (rebuild) {
    // Runs before body_ changes, since the old fixtures still belong to the old host.
    destroyFixtures(c);
    if (body != c.body_) {
      detach(c);
      if (body) {
        body->colliders_.push_back(&c);
        c.body_ = body;
        if (c.ownBody_) {
          world_->DestroyBody(c.ownBody_);
          c.ownBody_ = nullptr;
        }
      }
    }
    buildFixtures(c, frame);
  } else {
    int layer = c.object().layer();
    if (c.isTrigger != c.builtTrigger_ || layer != c.appliedLayer_) {
      c.builtTrigger_ = c.isTrigger;
      c.appliedLayer_ = layer;
      for (b2Fixture* f : c.fixtures_) {
        f->SetSensor(c.isTrigger);
        // Refilter marks the fixture's contacts so that Box2D asks ShouldCollide about them again.
        f->Refilter();
      }
    }
  }
  // A collider without a Body2D sits on its own static body, which nothing in the simulation
  // moves, so it follows the transform here. The move is direct and gives the body no velocity.
  if (!body && c.ownBody_) {
    Vec2 p = worldPosition2(c.transform());
    float angle = worldAngleZ(c.transform());
    if (p != c.syncedPosition_ || angle != c.syncedAngle_) {
      if (!isFinite(p) || !std::isfinite(angle)) {
        if (!c.shapeWarned_)
          Log::warning("physics: " + quoted(c.object()) +
                       ": position or rotation is not a finite number; collider stays");
        c.shapeWarned_ = true;
        return;
      }
      c.syncedPosition_ = p;
      c.syncedAngle_ = angle;
      c.ownBody_->SetTransform(vb::toB2(p), angle * kDegToRad);
    }
  }
}

void PhysicsSystem::buildFixtures(Collider& c, const ShapeFrame& frame) {
  // The inputs are recorded before the shapes are tried. With finite values, a collider whose
  // shape fails is then not tried again at each sync, but only after one of the inputs changes.
  c.needsBuild_ = false;
  c.markShapeBuilt();
  c.builtOffset_ = c.offset;
  c.builtFriction_ = c.friction;
  c.builtBounciness_ = c.bounciness;
  c.builtDensity_ = c.density;
  c.builtTrigger_ = c.isTrigger;
  c.appliedLayer_ = c.object().layer();
  const float f6[6] = {frame.a, frame.b, frame.c, frame.d, frame.tx, frame.ty};
  std::copy(f6, f6 + 6, c.builtFrame_);

  float friction = c.friction, bounciness = c.bounciness, density = c.density;
  // One bad value replaces all three, for the fixtures only; the component's fields keep what was
  // written.
  if (!std::isfinite(friction) || friction < 0 || !std::isfinite(bounciness) || bounciness < 0 ||
      !std::isfinite(density) || density < 0) {
    Log::warning("physics: " + quoted(c.object()) +
                 ": friction, bounciness and density must be finite and not "
                 "negative; using 0.4, 0 and 1");
    friction = 0.4f;
    bounciness = 0;
    density = 1;
  }

  ShapeList shapes;
  if (frame.isFinite())
    c.buildShapes(frame, shapes);
  else
    shapes.problem = "its scale is not a finite number";
  if (shapes.empty()) {
    // The determinant of the frame is its area factor. A scale of (0, 2) gives 0, so a shape with
    // area is flat and is left out without a warning; other failures are logged once until a build
    // succeeds.
    bool flat = frame.isFinite() && std::fabs(frame.a * frame.d - frame.b * frame.c) < 1e-12f && c.hasArea();
    if (!flat && !c.shapeWarned_)
      Log::warning("physics: " + quoted(c.object()) + ": " + c.type().name + " left out: " + shapes.problem);
    c.shapeWarned_ = true;
    return;
  }
  c.shapeWarned_ = false;

  b2Body* host = c.body_ ? c.body_->b2_ : c.ownBody_;
  // The private body is made only when there are shapes to put on it. A b2BodyDef is static unless
  // told otherwise, so the collider acts as fixed scenery.
  if (!host) {
    Vec2 p = c.transform().position().xy();
    float angle = worldAngleZ(c.transform());
    if (!isFinite(p) || !std::isfinite(angle)) {
      Log::warning("physics: " + quoted(c.object()) +
                   ": position or rotation is not a finite number; collider left out");
      c.shapeWarned_ = true;
      return;
    }
    b2BodyDef def;
    def.position = vb::toB2(p);
    def.angle = angle * kDegToRad;
    c.ownBody_ = world_->CreateBody(&def);
    c.syncedPosition_ = p;
    c.syncedAngle_ = angle;
    host = c.ownBody_;
  }
  b2FixtureDef def;
  def.friction = friction;
  def.restitution = bounciness;
  def.density = density;
  def.isSensor = c.isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  auto add = [&](const b2Shape& shape) {
    // CreateFixture copies the shape, so pointing at an element of the local list is enough.
    def.shape = &shape;
    c.fixtures_.push_back(host->CreateFixture(&def));
  };
  for (const auto& s : shapes.circles) add(s);
  for (const auto& s : shapes.polygons) add(s);
  for (const auto& s : shapes.edges) add(s);
  // Adding fixtures makes Box2D recompute the mass from their densities, so the body's chosen mass
  // has to be applied again.
  if (c.body_) applyMass(*c.body_);
}

// --- bodies -----------------------------------------------------------------------

void PhysicsSystem::applyMass(Body2D& body) {
  body.massDirty_ = false;
  b2Body* b = body.b2_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Starts from the mass the densities give, which is also the final answer when auto mass is on.
  b->ResetMassData();
  if (body.appliedAutoMass_) return;
  b2MassData md;
  b->GetMassData(&md);
  float mass = body.appliedMass_ > 0 ? body.appliedMass_ : 1.0f;
  if (md.mass > 0) {
    // Scales inertia along with mass, so the body turns as if its density had changed evenly:
    // fixtures weighing 2 and a wanted mass of 3 give a factor of 1.5.
    float k = mass / md.mass;
    md.mass = mass;
    md.I *= k;
  } else {
    // Without fixtures that weigh anything there is no shape to derive inertia from. The mass sits
    // at the body's origin, and zero inertia means torques do not turn it.
    md.mass = mass;
    md.center.SetZero();
    md.I = 0;
  }
  b->SetMassData(&md);
}

void PhysicsSystem::syncBody(Body2D& body) {
  b2Body* b = body.b2_;
  if (!b) return;
  if (body.bodyType != body.appliedType_) {
    body.appliedType_ = body.bodyType;
    b->SetType(toB2Type(body.bodyType));
    // SetType resets the mass data from the fixtures, so a mass set by hand would be lost without
    // this; SetFixedRotation below does the same.
    body.massDirty_ = true;
  }
  if (body.mass != body.appliedMass_ || body.useAutoMass != body.appliedAutoMass_) {
    if (!std::isfinite(body.mass) || body.mass <= 0) {
      if (body.appliedMass_ != -2)
        Log::warning("physics: " + quoted(body.object()) + ": mass " + std::to_string(body.mass) +
                     " refused: it must be a finite number above 0");
      // A refused mass is written over with the last good one: after 3, setting -4 gives 3 again.
      // With no good one yet it becomes 1.
      body.mass = body.appliedMass_ > 0 ? body.appliedMass_ : 1.0f;
    }
    body.appliedMass_ = body.mass;
    body.appliedAutoMass_ = body.useAutoMass;
    body.massDirty_ = true;
  }
  // Returns true only when a new finite value has to be pushed to Box2D. A non-finite one is
  // replaced in the component by the last applied value, so it is reported once per write.
  auto finiteOr = [&](float& field, float& applied, const char* what) {
    if (field == applied) return false;
    if (!std::isfinite(field)) {
      Log::warning("physics: " + quoted(body.object()) + ": " + what + " refused: not a finite number");
      field = applied;
      return false;
    }
    applied = field;
    return true;
  };
  if (finiteOr(body.gravityScale, body.appliedGravityScale_, "gravity scale")) {
    b->SetGravityScale(body.gravityScale);
    b->SetAwake(true);
  }
  if (finiteOr(body.linearDamping, body.appliedLinearDamping_, "linear damping"))
    b->SetLinearDamping(std::max(0.0f, body.linearDamping));
  if (finiteOr(body.angularDamping, body.appliedAngularDamping_, "angular damping"))
    b->SetAngularDamping(std::max(0.0f, body.angularDamping));
  if (body.freezeRotation != body.appliedFreezeRotation_) {
    body.appliedFreezeRotation_ = body.freezeRotation;
    b->SetFixedRotation(body.freezeRotation);
    body.massDirty_ = true;
  }
  if (body.bullet != body.appliedBullet_) {
    body.appliedBullet_ = body.bullet;
    b->SetBullet(body.bullet);
  }
  if (body.massDirty_) applyMass(body);

  // A transform written since the last sync is a teleport.
  const Transform& t = body.transform();
  Vec2 p = worldPosition2(t);
  float angle = worldAngleZ(t);
  // Compared exactly, which works because writeBack stores the values it has just written; the
  // simulation's own motion is therefore not taken for a teleport.
  if (p == body.syncedPosition_ && angle == body.syncedAngle_) return;
  if (!isFinite(p) || !std::isfinite(angle)) {
    if (!body.transformBad_)
      Log::warning("physics: " + quoted(body.object()) + ": position " + vecText(p) +
                   " or rotation is not a finite number; the body stays where it was");
    body.transformBad_ = true;
    return;
  }
  body.transformBad_ = false;
  // When only the position was written, Box2D's own angle is kept, so it does not pick up rounding
  // from a trip through degrees.
  float radians = angle == body.syncedAngle_ ? b->GetAngle() : angle * kDegToRad;
  body.syncedPosition_ = p;
  body.syncedAngle_ = angle;
  b->SetTransform(vb::toB2(p), radians);
  body.lastB2Position_ = p;
  body.lastB2Angle_ = radians;
  if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

void PhysicsSystem::beforeStep(Body2D& body, float dt) {
  b2Body* b = body.b2_;
  if (!b || !b->IsEnabled()) return;
  // Box2D turns a fixed-rotation body that was given a spin: a frozen rotation has none.
  if (b->IsFixedRotation() && b->GetAngularVelocity() != 0) b->SetAngularVelocity(0);
  if ((body.freezePositionX || body.freezePositionY) && b->GetType() == b2_dynamicBody) {
    // Taken before a requested move is carried out. afterStep returns the frozen axes to this
    // point, so freezing wins over a move on the same axis.
    body.frozenPosition_ = fromB2(b->GetPosition());
    b2Vec2 v = b->GetLinearVelocity();
    if (body.freezePositionX) v.x = 0;
    if (body.freezePositionY) v.y = 0;
    b->SetLinearVelocity(v);
  }
  if (!body.hasMovePosition_ && !body.hasMoveRotation_) return;
  Vec2 target = body.hasMovePosition_ ? body.movePosition_ : fromB2(b->GetPosition());
  float targetAngle = body.hasMoveRotation_ ? body.moveRotation_ * kDegToRad : b->GetAngle();
  bool movePos = body.hasMovePosition_, moveRot = body.hasMoveRotation_;
  // A request lasts for one step and has to be made again for the next.
  body.hasMovePosition_ = body.hasMoveRotation_ = false;
  if (b->GetType() == b2_staticBody) {
    // Step does not move static bodies by velocity, so the target is set directly.
    b->SetTransform(vb::toB2(target), targetAngle);
    return;
  }
  // The move is made by lending the body a velocity for one step. afterStep puts the saved one
  // back, so the body does not fly on after reaching its target.
  body.restoreVelocity_ = true;
  body.savedVelocity_ = fromB2(b->GetLinearVelocity());
  body.savedAngularVelocity_ = b->GetAngularVelocity();
  if (movePos && (vb::toB2(target) - b->GetPosition()).Length() > b2_maxTranslation) {
    // Box2D carries a body at most b2_maxTranslation in a step: a longer move is a teleport
    // (and the step below then holds the body there).
    b->SetTransform(vb::toB2(target), b->GetAngle());
  }
  if (movePos) {
    b2Vec2 v = (vb::toB2(target) - b->GetPosition());
    // A target 0.1 away with a dt of 0.02 needs a velocity of 5. For a dynamic body with linear
    // damping 1 that becomes 5.1, and gravity of -9.81 adds 0.1962 upwards, which the step takes
    // away again.
    v *= 1.0f / dt;
    if (b->GetType() == b2_dynamicBody) {
      // Undo what gravity and damping will do to the velocity within the step, so the body lands on target.
      v *= 1.0f + dt * b->GetLinearDamping();
      v -= dt * b->GetGravityScale() * world_->GetGravity();
    }
    b->SetLinearVelocity(v);
  }
  if (moveRot) {
    float w = (targetAngle - b->GetAngle()) / dt;
    if (b->GetType() == b2_dynamicBody) w *= 1.0f + dt * b->GetAngularDamping();
    b->SetAngularVelocity(w);
  }
  b->SetAwake(true);
}

void PhysicsSystem::afterStep(Body2D& body) {
  b2Body* b = body.b2_;
  if (!b || !b->IsEnabled()) return;
  if (body.restoreVelocity_) {
    body.restoreVelocity_ = false;
    b->SetLinearVelocity(vb::toB2(body.savedVelocity_));
    b->SetAngularVelocity(body.savedAngularVelocity_);
  }
  if ((body.freezePositionX || body.freezePositionY) && b->GetType() == b2_dynamicBody) {
    b2Vec2 p = b->GetPosition();
    b2Vec2 v = b->GetLinearVelocity();
    if (body.freezePositionX) {
      // Contacts can push the body along a frozen axis during the step even though its velocity
      // started at 0, so position and velocity are both put back.
      p.x = body.frozenPosition_.x;
      v.x = 0;
    }
    if (body.freezePositionY) {
      p.y = body.frozenPosition_.y;
      v.y = 0;
    }
    if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
    b->SetLinearVelocity(v);
  }
}

void PhysicsSystem::writeBack(Body2D& body) {
  b2Body* b = body.b2_;
  if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) return;
  Vec2 p = fromB2(b->GetPosition());
  float a = b->GetAngle();
  // A body that has not moved, such as a sleeping one, leaves its transform untouched, so a value
  // written by other code stays for syncBody to find.
  if (p == body.lastB2Position_ && a == body.lastB2Angle_) return;
  body.lastB2Position_ = p;
  body.lastB2Angle_ = a;
  Transform& t = body.transform();
  Object* parent = body.object().parent();
  float parentZ = parent ? worldAngleZ(parent->transform()) : 0;
  Vec3 e = t.localEulerAnglesUnwrapped();
  // Turns the world angle into a local one: 90 degrees under a parent at 30 gives 60. The x and y
  // angles are kept.
  e.z = a * kRadToDeg - parentZ;
  t.setLocalEulerAngles(e);
  if (!parent) {
    t.setLocalPosition({p.x, p.y, t.localPosition().z});
    body.syncedPosition_ = p;
  } else {
    t.setPosition({p.x, p.y, t.position().z});
    // Read back instead of storing p, because going through the parent's transform can round.
    // syncBody compares exactly and would take the difference for a teleport.
    body.syncedPosition_ = t.position().xy();
  }
  body.syncedAngle_ = parentZ + e.z;
}

// --- the step ----------------------------------------------------------------------

void PhysicsSystem::sync() {
  // A locked world cannot be changed, so a query made from inside Step sees the state as it
  // stands.
  if (world_->IsLocked()) return;
  if (LayerMatrix::global().version() != matrixVersion_) {
    matrixVersion_ = LayerMatrix::global().version();
    for (Collider* c : colliders_)
      for (b2Fixture* f : c->fixtures_) f->Refilter();
  }
  // The order matters: collider frames are worked out from the Box2D poses of their bodies, and
  // joints turn world anchors into body space with the same poses.
  for (std::size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i]);
  for (std::size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
  pending_.clear();
  for (std::size_t i = 0; i < joints_.size(); ++i) joints_[i]->sync();
}

void PhysicsSystem::syncPending() {
  if (pending_.empty() || world_->IsLocked()) return;
  std::vector<Collider*> list;
  // Swapped out first, so a collider added meanwhile waits in a fresh list. The registered_ check
  // is needed because removeCollider erases from pending_ and not from this copy.
  list.swap(pending_);
  for (Collider* c : list)
    if (c->registered_) syncCollider(*c);
}

void PhysicsSystem::onFixedStep(World& world) {
  const float dt = world.time().fixedDeltaTime;
  sync();
  // Runs after sync, so a move is measured from the pose the transform asked for and not from an
  // outdated one.
  for (Body2D* b : bodies_) beforeStep(*b, dt);
  // Contacts for what moved or appeared since the last step exist before this step's collide.
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();

  auto t0 = Clock::now();
  inStep_ = true;
  world_->Step(dt, velocityIterations, positionIterations);
  inStep_ = false;
  auto t1 = Clock::now();

  for (Body2D* b : bodies_) {
    // The freeze correction and the restored velocity come first, so writeBack copies the final
    // pose into the transform.
    afterStep(*b);
    writeBack(*b);
  }

  events_.clear();
  contacts_->beginStep();
  contacts_->collect(events_);
  auto middle = events_.size();
  auto t2 = Clock::now();
  triggers_->run(events_);
  auto t3 = Clock::now();
  // Contact and trigger events form two runs, each of which must already be sorted by key for the
  // merge to work. At equal keys contact events stay ahead of trigger events.
  std::inplace_merge(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(middle), events_.end(),
                     [](const ContactEvent& a, const ContactEvent& b) { return a.key < b.key; });
  int before = contacts_->delivered();
  // Handlers run after all bodies have been written back and the world is unlocked, so they see
  // the transforms of the finished step.
  contacts_->dispatch(events_);
  auto t4 = Clock::now();

  ++steps_;
  stats_.stepMicros = micros(t0, t1);
  stats_.triggerPassMicros = micros(t2, t3);
  stats_.dispatchMicros = micros(t3, t4);
  stats_.collisionPairs = contacts_->pairCount();
  stats_.triggerPairs = triggers_->pairCount();
  // delivered() is a running total, so this step's share is the difference from the value read
  // before dispatch.
  stats_.events = contacts_->delivered() - before;
}

void PhysicsSystem::onRender(World&) {
  if (debugToggle_ && debugToggle_()) toggleDebugDraw();
}

std::vector<DebugLine> PhysicsSystem::debugLines() {
  // Brings in transforms and fields edited since the last step, so the lines match the objects as
  // they are now.
  sync();
  return DebugDraw(*this).lines();
}

}  // namespace vb
