/*
 * Keeps one record for each pair of touching colliders, fed by Box2D's begin and end calls. After
 * a step, collect merges the new records into the sorted list and turns each record's state into
 * enter, stay or exit events, which dispatch then delivers to the listening components on both
 * sides. A record counts as reported once its enter is delivered, and that flag decides whether
 * later steps give stays and whether a parting gives an exit. Callbacks may remove colliders or
 * queue more events, so epochs, life tokens and the freed list are checked before an event is
 * told.
 */
#include "engine/physics/contact_tracker.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box2d_util.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/trigger_pass.h"

namespace vb {

Object& Collision::object() const { return collider->object(); }

// Asks the source on the first call and then clears source_, so later calls return the stored
// result. The second side sees the same points with normal and relative velocity negated.
const ContactGeometry& Collision::geometry() const {
  if (source_) {
    geometry_ = source_->fromFirstSide();
    if (secondSide_) {
      geometry_.normal = -geometry_.normal;
      geometry_.relativeVelocity = -geometry_.relativeVelocity;
    }
    source_ = nullptr;
  }
  return geometry_;
}

Collision::Collision(const Collision& other) { *this = other; }

// The source lives on the stack of deliver, so a copy that a callback keeps must hold finished
// geometry. other.geometry() has already applied the side flip; secondSide_ is cleared so that it
// is not applied twice.
Collision& Collision::operator=(const Collision& other) {
  geometry_ = other.geometry();
  source_ = nullptr;
  secondSide_ = false;
  collider = other.collider;
  body = other.body;
  ownCollider = other.ownCollider;
  ownBody = other.ownBody;
  return *this;
}

namespace {

// The enum value is the bit's position: CollisionExit is 2, so its bit is 1 << 2 = 4.
unsigned hookBit(ContactKind kind) { return 1u << static_cast<unsigned>(kind); }

}  // namespace

ContactTracker::Motion ContactTracker::motionOf(const b2Body* b) {
  Motion m;
  m.velocity = fromB2(b->GetLinearVelocity());
  m.spin = b->GetAngularVelocity();
  m.center = fromB2(b->GetWorldCenter());
  return m;
}

const std::vector<Collider::Listener>& ContactTracker::listenersOf(Collider& c) {
  // Until beginStep moves the stamp the list is left as it is, so a callback that adds or removes
  // components does not change the vector deliverSide is walking.
  if (c.listenStamp_ == stamp_) return c.listeners_;
  c.listenStamp_ = stamp_;
  const Object* own = &c.object();
  const Object* bodyObject = c.body_ ? &c.body_->object() : nullptr;
  // With the body on the collider's own object, its components would otherwise be listed, and
  // told, twice.
  if (bodyObject == own) bodyObject = nullptr;
  const std::uint64_t ownVersion = own->componentsVersion();
  const std::uint64_t bodyVersion = bodyObject ? bodyObject->componentsVersion() : 0;
  // A new stamp alone does not force a rebuild: the old list still holds if it was gathered from
  // the same body object and neither object's component version has moved.
  if (c.listenBuilt_ && ownVersion == c.listenOwnVersion_ && bodyObject == c.listenBodyObject_ &&
      bodyVersion == c.listenBodyVersion_)
    return c.listeners_;
  c.listenBuilt_ = true;
  c.listenOwnVersion_ = ownVersion;
  c.listenBodyObject_ = bodyObject;
  c.listenBodyVersion_ = bodyVersion;
  c.listeners_.clear();
  c.hears_ = 0;
  for (const Object* o : {own, bodyObject}) {
    if (!o) continue;
    for (const auto& comp : o->components())
      if (unsigned hooks = comp->type().contactHooks) {
        c.listeners_.push_back({comp.get(), comp->lifeToken(), hooks});
        c.hears_ |= hooks;
      }
  }
  return c.listeners_;
}

bool ContactTracker::silent(Collider& c) {
  listenersOf(c);
  return c.hears_ == 0;
}

// Caches the union of both sides' hooks on the record. hooksVersion starts at the largest 64-bit
// value, so a fresh record does not match and is looked up the first time.
unsigned ContactTracker::pairHooks(Pair& p) {
  const std::uint64_t structure = Object::structureVersion();
  if (p.hooksVersion != structure) {
    listenersOf(*p.a);
    listenersOf(*p.b);
    p.hooks = p.a->hears_ | p.b->hears_;
    p.hooksVersion = structure;
  }
  return p.hooks;
}

bool ContactTracker::hears(Collider& a, Collider& b, ContactKind kind) {
  listenersOf(a);
  listenersOf(b);
  return ((a.hears_ | b.hears_) & hookBit(kind)) != 0;
}

// A null motion means the body's present one. Enters pass the motions saved in begin, because by
// delivery the solver has already changed the velocities.
void ContactTracker::capture(const Pair& p, b2Contact& contact, const Motion* ma, const Motion* mb,
                             ContactGeometry& out) const {
  b2WorldManifold wm;
  contact.GetWorldManifold(&wm);
  int n = contact.GetManifold()->pointCount;
  const b2Fixture* fa = contact.GetFixtureA();
  const b2Fixture* fb = contact.GetFixtureB();
  // Our side a is the receiver: the normal points from b towards a.
  bool aIsFixtureA = colliderOf(fa) == p.a;
  // Box2D's world normal points from fixture A to fixture B, and its fixture order need not follow
  // our id order. If our a is fixture A, the normal points from a to b and has to be negated.
  Vec2 normal = fromB2(wm.normal);
  out.normal = aIsFixtureA ? -normal : normal;
  out.pointCount = std::min(n, 2);
  for (int i = 0; i < out.pointCount; ++i) out.points[i] = fromB2(wm.points[i]);
  const b2Body* own = (aIsFixtureA ? fa : fb)->GetBody();
  const b2Body* other = (aIsFixtureA ? fb : fa)->GetBody();
  Motion nowA = motionOf(own), nowB = motionOf(other);
  if (!ma) ma = &nowA;
  if (!mb) mb = &nowB;
  // Velocities are compared at one shared point so that spin counts: a body with spin 2 adds (0,
  // 6) at a point 3 units to the right of its centre. Without contact points, the centre of mass
  // of a's body is used.
  Vec2 at = n > 0 ? out.points[0] : fromB2(own->GetWorldCenter());
  out.relativeVelocity = mb->at(at) - ma->at(at);
}

// A dead record can share its key with a live one when a collider left and touched again before
// the next collect, so the search walks past dead entries. The returned pointer holds only until
// the lists next change.
ContactTracker::Pair* ContactTracker::find(std::uint64_t key) {
  auto less = [](const Pair& p, std::uint64_t k) { return p.key < k; };
  for (std::vector<Pair>* list : {&pairs_, &added_}) {
    auto it = std::lower_bound(list->begin(), list->end(), key, less);
    for (; it != list->end() && it->key == key; ++it)
      if (!it->dead) return &*it;
  }
  return nullptr;
}

template <class Fn>
void ContactTracker::eachLivePair(Fn fn) {
  for (std::vector<Pair>* list : {&pairs_, &added_})
    for (Pair& p : *list)
      if (!p.dead) fn(p);
}

void ContactTracker::begin(b2Contact& contact) {
  Collider* ca = colliderOf(contact.GetFixtureA());
  Collider* cb = colliderOf(contact.GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  std::uint64_t key = pairKey(ca->id(), cb->id());
  Pair* found = find(key);
  if (!found) {
    Pair fresh;
    fresh.key = key;
    fresh.a = ca->id() < cb->id() ? ca : cb;
    fresh.b = ca->id() < cb->id() ? cb : ca;
    auto at =
        std::upper_bound(added_.begin(), added_.end(), key, [](std::uint64_t k, const Pair& p) { return k < p.key; });
    // The insert shifts records in added_ only; events point into pairs_, so they are not
    // disturbed.
    found = &*added_.insert(at, fresh);
    ++live_;
  }
  Pair& p = *found;
  // Counts fixture contacts, not colliders. If two fixtures of one collider touch the other, this
  // reaches 2, and the end of one contact brings it to 1 without an exit.
  ++p.touching;
  if (!p.contact) p.contact = &contact;
  // Saved at the first touch while the enter is still untold. A reported pair that parts and meets
  // again within a step gets no new enter, so it needs no new motion.
  if (!p.reported && p.touching == 1) {
    bool aIsFixtureA = ca == p.a;
    p.enterA = motionOf((aIsFixtureA ? contact.GetFixtureA() : contact.GetFixtureB())->GetBody());
    p.enterB = motionOf((aIsFixtureA ? contact.GetFixtureB() : contact.GetFixtureA())->GetBody());
  }
}

void ContactTracker::end(b2Contact& contact) {
  Collider* ca = colliderOf(contact.GetFixtureA());
  Collider* cb = colliderOf(contact.GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  Pair* found = find(pairKey(ca->id(), cb->id()));
  if (!found) return;
  Pair& p = *found;
  if (p.touching > 0) --p.touching;
  // Only the loss of the contact kept for geometry calls for a replacement; for any other one the
  // count is enough.
  if (p.contact != &contact) return;
  p.contact = nullptr;
  if (p.touching == 0) return;
  // Another fixture pair of the same two colliders still touches: keep it for the contact points.
  for (b2Fixture* f : p.a->fixtures_)
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact* c = e->contact;
      // Box2D can call this while destroying a contact that is still linked and still marked as
      // touching, so the ending contact has to be excluded by address.
      if (c == &contact || !c->IsTouching()) continue;
      Collider* x = colliderOf(c->GetFixtureA());
      Collider* y = colliderOf(c->GetFixtureB());
      if ((x == p.a && y == p.b) || (x == p.b && y == p.a)) {
        p.contact = c;
        return;
      }
    }
}

void ContactTracker::collect(std::vector<ContactEvent>& out) {
  // The epochs are noted now so that deliver can tell whether a collider has changed since. live
  // is null for a pair that has parted, as its record is about to be dropped.
  auto make = [](ContactKind kind, const Pair& p, const Pair* live) {
    ContactEvent e;
    e.kind = kind;
    e.key = p.key;
    e.a = p.a;
    e.b = p.b;
    e.epochA = p.a->epoch_;
    e.epochB = p.b->epoch_;
    e.pair = live;
    return e;
  };
  // What began in the step joins the list: records move only here, before any event points at them.
  if (!added_.empty()) {
    const auto old = static_cast<std::ptrdiff_t>(pairs_.size());
    pairs_.insert(pairs_.end(), added_.begin(), added_.end());
    // Both halves are sorted already, so a merge is enough to keep the key order that find's
    // binary search relies on.
    std::inplace_merge(pairs_.begin(), pairs_.begin() + old, pairs_.end(),
                       [](const Pair& x, const Pair& y) { return x.key < y.key; });
    added_.clear();
  }
  // One pass drops what was forgotten or ended, keeping the rest in place (a record only moves
  // towards the front, so the events made so far keep pointing at theirs).
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (p.dead) continue;
    // The record is dropped in this pass, so it leaves the count here. Dead records were
    // subtracted when they were marked.
    if (p.touching == 0) --live_;
    // Nobody listens on either side: keep the books, skip the callbacks.
    const unsigned hooks = pairHooks(p);
    if (hooks == 0) {
      if (p.touching == 0) continue;
      // Marks the enter as told although nobody heard it, so a listener that appears later gets
      // stays and an exit rather than a late enter. Pairs awaiting destruction stay unreported,
      // just as deliver refuses their enter.
      if (!p.reported && !p.a->destroyRequested() && !p.b->destroyRequested()) p.reported = true;
      if (kept != i) pairs_[kept] = p;
      ++kept;
      continue;
    }
    if (p.touching > 0) {
      if (kept != i) pairs_[kept] = p;
      // Events must point at the record's final slot, not at p. If record 0 ended and 1 and 2
      // still touch, they move to slots 0 and 1, and later moves do not overwrite a kept slot.
      const Pair& live = pairs_[kept++];
      // Enter until it has been told (a collider waiting to be destroyed is not told); stay only to those who hear it.
      if (!live.reported)
        out.push_back(make(ContactKind::CollisionEnter, live, &live));
      else if (hooks & hookBit(ContactKind::CollisionStay))
        out.push_back(make(ContactKind::CollisionStay, live, &live));
    } else if (p.reported) {
      out.push_back(make(ContactKind::CollisionExit, p, nullptr));
    } else {
      // Met and parted within one step.
      out.push_back(make(ContactKind::CollisionEnter, p, nullptr));
      // Pushed directly after its enter, because deliver judges this exit by the result of the
      // last enter dispatched.
      out.push_back(make(ContactKind::CollisionExit, p, nullptr));
      out.back().afterEnter = true;
    }
  }
  // Shrinking a vector does not reallocate it, so the pointers in the events stay valid.
  pairs_.resize(kept);
}

// The epochs stay 0 because deliver judges a left event by its life tokens instead. The body
// objects get tokens of their own, as they may be destroyed separately from the colliders'
// objects.
ContactEvent ContactTracker::leavingEvent(ContactKind kind, std::uint64_t key, Collider* a, Collider* b) {
  ContactEvent e;
  e.kind = kind;
  e.key = key;
  e.a = a;
  e.b = b;
  e.left = true;
  e.lifeA = a->lifeToken();
  e.lifeB = b->lifeToken();
  if (Body2D* body = a->body_) {
    e.bodyObjectA = &body->object();
    e.bodyLifeA = body->object().lifeToken();
  }
  if (Body2D* body = b->body_) {
    e.bodyObjectB = &body->object();
    e.bodyLifeB = body->object().lifeToken();
  }
  return e;
}

void ContactTracker::removeCollider(const Collider& c, std::vector<ContactEvent>& queue) {
  eachLivePair([&](Pair& p) {
    if (p.a != &c && p.b != &c) return;
    // An enter that was not told gets no exit. The velocities are read now, since the bodies may
    // be gone by the time the event is delivered.
    if (p.reported) {
      ContactEvent e = leavingEvent(ContactKind::CollisionExit, p.key, p.a, p.b);
      Vec2 va = p.a->body_ ? p.a->body_->velocity() : Vec2{};
      Vec2 vb = p.b->body_ ? p.b->body_->velocity() : Vec2{};
      e.relativeVelocity = vb - va;
      queue.push_back(std::move(e));
    }
    // Only marked, not erased: erasing would shift the records that events being dispatched still
    // point at.
    p.dead = true;
    --live_;
  });
}

void ContactTracker::forget(const Collider& c) {
  eachLivePair([&](Pair& p) {
    if (p.a != &c && p.b != &c) return;
    p.dead = true;
    --live_;
  });
  // Queued events naming the collider go as well, including exits that removeCollider queued
  // earlier.
  std::erase_if(queue_, [&](const ContactEvent& e) { return e.a == &c || e.b == &c; });
}

void ContactTracker::colliderFreed(const Collider& c) {
  // During delivery, events outside queue_ (a swapped batch or the step's list) may still name the
  // collider, so its address is remembered until the outermost delivery ends.
  if (dispatching_ > 0) freed_.push_back(&c);
}

bool ContactTracker::usable(const ContactEvent& e, Collider* c, std::uint32_t epoch) const {
  (void)e;
  // This has to come first: a freed collider may be compared by address but not dereferenced, as
  // the next line does.
  if (!freed_.empty() && std::find(freed_.begin(), freed_.end(), c) != freed_.end()) return false;
  return c->registered_ && c->epoch_ == epoch;
}

void ContactTracker::fromSideA(const ContactEvent& e, ContactGeometry& out) const {
  // An exit carries a relative velocity only; normal and points keep their defaults. A collider
  // without a body counts as standing still.
  if (e.kind == ContactKind::CollisionExit) {
    if (e.left) {
      out.relativeVelocity = e.relativeVelocity;
    } else {
      Vec2 va = e.a->body_ ? e.a->body_->velocity() : Vec2{};
      Vec2 vb = e.b->body_ ? e.b->body_->velocity() : Vec2{};
      out.relativeVelocity = vb - va;
    }
    return;
  }
  // A live event's pair record exists: it goes only with a collider leaving, which drops the event.
  const auto* p = static_cast<const Pair*>(e.pair);
  // The enter of a pair that met and parted within one step has no record, so its geometry stays
  // at the defaults.
  if (!p || !p->contact) return;
  bool enter = e.kind == ContactKind::CollisionEnter;
  capture(*p, *p->contact, enter ? &p->enterA : nullptr, enter ? &p->enterB : nullptr, out);
}

void ContactTracker::deliverSide(const ContactEvent& e, bool sideA, ContactGeometrySource& geometry) {
  Collider* self = sideA ? e.a : e.b;
  Collider* other = sideA ? e.b : e.a;
  std::vector<Collider::Listener> gathered;
  const std::vector<Collider::Listener>* listeners = &gathered;
  if (e.left) {
    // Left physics: its body may be gone; the body's object was noted when it left.
    Object* objects[2] = {&self->object(), nullptr};
    const auto& life = sideA ? e.bodyLifeA : e.bodyLifeB;
    Object* bo = sideA ? e.bodyObjectA : e.bodyObjectB;
    if (bo && bo != objects[0] && life && life->alive) objects[1] = bo;
    for (Object* o : objects)
      if (o)
        for (const auto& c : o->components())
          if (unsigned hooks = c->type().contactHooks) gathered.push_back({c.get(), c->lifeToken(), hooks});
  } else {
    listeners = &listenersOf(*self);
  }
  if (listeners->empty()) return;

  Collision collision(&geometry, !sideA);
  // Trigger callbacks receive only the other collider, so the collision is filled in for solid
  // contacts alone.
  if (isCollision(e.kind)) {
    collision.collider = other;
    collision.ownCollider = self;
    collision.body = other->body_;
    collision.ownBody = self->body_;
  }
  for (std::size_t i = 0; i < listeners->size(); ++i) {
    const Collider::Listener& l = (*listeners)[i];
    // Tested again for each listener, because an earlier callback may have destroyed or disabled a
    // later one. The life token must be read before the component is touched.
    if (!(l.hooks & hookBit(e.kind)) || !l.life->alive || !l.component->isActiveAndEnabled()) continue;
    // The exits of an object being destroyed go to the others only.
    if (e.left && l.component->destroyRequested()) continue;
    Component& c = *l.component;
    switch (e.kind) {
      case ContactKind::CollisionEnter:
        c.onCollisionEnter(collision);
        break;
      case ContactKind::CollisionStay:
        c.onCollisionStay(collision);
        break;
      case ContactKind::CollisionExit:
        c.onCollisionExit(collision);
        break;
      case ContactKind::TriggerEnter:
        c.onTriggerEnter(*other);
        break;
      case ContactKind::TriggerStay:
        c.onTriggerStay(*other);
        break;
      case ContactKind::TriggerExit:
        c.onTriggerExit(*other);
        break;
    }
    ++delivered_;
  }
}

// Returns whether the event passed its checks, even if no component listened. Events of a collider
// that left are judged by life tokens, the others by registration and epoch.
bool ContactTracker::deliver(const ContactEvent& e) {
  if (e.left) {
    if (!e.lifeA || !e.lifeB || !e.lifeA->alive || !e.lifeB->alive) return false;
  } else {
    if (!usable(e, e.a, e.epochA) || !usable(e, e.b, e.epochB)) return false;
    // Something waiting to be destroyed hears only that a contact ended.
    if (!isExit(e.kind) && (e.a->destroyRequested() || e.b->destroyRequested())) return false;
    if (e.afterEnter && !lastEnterDelivered_) return false;
  }
  // Told from here on: a collider that leaves in a callback of this event leaves with an exit.
  if (e.kind == ContactKind::CollisionEnter) {
    if (e.pair) const_cast<Pair*>(static_cast<const Pair*>(e.pair))->reported = true;
  } else if (e.kind == ContactKind::TriggerEnter) {
    system_.triggers_->markReported(e.key);
  }
  // Both sides of a pair are told, whatever the first side's callbacks did. The
  // geometry is worked out once, when a callback first asks.
  struct Lazy : ContactGeometrySource {
    const ContactTracker* tracker;
    const ContactEvent* event;
    bool known = false;
    ContactGeometry fromA;
    const ContactGeometry& fromFirstSide() override {
      if (!known) tracker->fromSideA(*event, fromA);
      known = true;
      return fromA;
    }
  } geometry;
  geometry.tracker = this;
  geometry.event = &e;
  deliverSide(e, true, geometry);
  deliverSide(e, false, geometry);
  return true;
}

void ContactTracker::flushQueue() {
  ++dispatching_;
  // Callbacks may append to queue_, so each round takes the whole queue into a local batch, and
  // the loop runs until no callback adds more.
  while (!queue_.empty()) {
    std::vector<ContactEvent> batch;
    batch.swap(queue_);
    for (const ContactEvent& e : batch) deliver(e);
  }
  // Only the outermost call clears the freed list. Inside dispatch the depth goes from 1 to 2 and
  // back to 1 here, so the list survives for the events dispatch has yet to deliver.
  if (--dispatching_ == 0) freed_.clear();
}

void ContactTracker::dispatch(std::vector<ContactEvent>& events) {
  ++dispatching_;
  flushQueue();
  for (const ContactEvent& e : events) {
    bool told = deliver(e);
    // Only enters update the flag, so the exit that follows a brief contact's enter still sees
    // that enter's result.
    if (e.kind == ContactKind::CollisionEnter || e.kind == ContactKind::TriggerEnter) lastEnterDelivered_ = told;
  }
  flushQueue();
  if (--dispatching_ == 0) freed_.clear();
}

}  // namespace vb
