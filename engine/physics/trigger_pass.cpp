/*
 * Rebuilds the set of overlapping trigger pairs and turns its difference from the previous set
 * into enter, stay and exit events. run() fills found_ through broadphase queries, sorts it by
 * key, walks it beside pairs_ and then swaps the two. A pair's reported flag travels from set to
 * set and is what separates an enter from a stay, so markReported() has to be called once an enter
 * has been told. Both the walk and findPair() rely on pairs_ being sorted with one entry per key.
 */
#include "engine/physics/trigger_pass.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/body2d.h"
#include "engine/physics/box2d_util.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_system.h"

namespace vb {
namespace {

// Whether two fixtures touch, the way Box2D decides it for contacts (a manifold with points).
bool touching(const b2Fixture& f, const b2Fixture& g) {
  // Box2D has one collide function per pair of shape kinds, with a fixed argument order, so mixed
  // pairs swap shapes and transforms together. Pairs without such a function, such as two edges,
  // fall back to the plain overlap test on child 0.
  const b2Shape* a = f.GetShape();
  const b2Shape* b = g.GetShape();
  const b2Transform& xa = f.GetBody()->GetTransform();
  const b2Transform& xb = g.GetBody()->GetTransform();
  b2Manifold m;
  using S = b2Shape::Type;
  S ta = a->GetType(), tb = b->GetType();
  auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
  auto polygon = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
  auto edge = [](const b2Shape* s) { return static_cast<const b2EdgeShape*>(s); };
  if (ta == S::e_circle && tb == S::e_circle)
    b2CollideCircles(&m, circle(a), xa, circle(b), xb);
  else if (ta == S::e_polygon && tb == S::e_circle)
    b2CollidePolygonAndCircle(&m, polygon(a), xa, circle(b), xb);
  else if (ta == S::e_circle && tb == S::e_polygon)
    b2CollidePolygonAndCircle(&m, polygon(b), xb, circle(a), xa);
  else if (ta == S::e_polygon && tb == S::e_polygon)
    b2CollidePolygons(&m, polygon(a), xa, polygon(b), xb);
  else if (ta == S::e_edge && tb == S::e_circle)
    b2CollideEdgeAndCircle(&m, edge(a), xa, circle(b), xb);
  else if (ta == S::e_circle && tb == S::e_edge)
    b2CollideEdgeAndCircle(&m, edge(b), xb, circle(a), xa);
  else if (ta == S::e_edge && tb == S::e_polygon)
    b2CollideEdgeAndPolygon(&m, edge(a), xa, polygon(b), xb);
  else if (ta == S::e_polygon && tb == S::e_edge)
    b2CollideEdgeAndPolygon(&m, edge(b), xb, polygon(a), xa);
  else
    return b2TestOverlap(a, 0, b, 0, xa, xb);
  return m.pointCount > 0;
}

}  // namespace

TriggerPass::Pair* TriggerPass::findPair(std::uint64_t key) {
  // The probe's null colliders do no harm because the comparison reads only the key.
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), Pair{key, nullptr, nullptr});
  return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

// Does nothing when the pair has already gone from pairs_.
void TriggerPass::markReported(std::uint64_t key) {
  if (Pair* p = findPair(key)) p->reported = true;
}

void TriggerPass::run(std::vector<ContactEvent>& out) {
  found_.clear();
  const LayerMatrix& matrix = LayerMatrix::global();
  b2World& world = *system_.world_;

  struct Query : b2QueryCallback {
    Collider* trigger = nullptr;
    b2Fixture* fixture = nullptr;
    const LayerMatrix* matrix = nullptr;
    std::vector<Pair>* found = nullptr;
    // Returning true keeps the query going; false would end it and miss the remaining fixtures.
    bool ReportFixture(b2Fixture* g) override {
      Collider* other = colliderOf(g);
      if (!other || other == trigger || g->GetBody() == fixture->GetBody()) return true;
      // Two triggers: the one made first finds the pair.
      if (other->builtTrigger_ && other->id_ < trigger->id_) return true;
      // Colliders without a body never meet each other.
      if (!trigger->body_ && !other->body_) return true;
      if (!matrix->collides(trigger->appliedLayer_, other->appliedLayer_)) return true;
      // The broadphase stores enlarged boxes, so the fixtures' own boxes weed out near misses
      // before the costlier shape test.
      if (!b2TestOverlap(fixture->GetAABB(0), g->GetAABB(0))) return true;
      if (!touching(*fixture, *g)) return true;
      // The lower id always becomes a, so a pair looks the same whichever collider found it.
      bool lower = trigger->id_ < other->id_;
      found->push_back({pairKey(trigger->id_, other->id_), lower ? trigger : other, lower ? other : trigger});
      return true;
    }
  } query;
  query.matrix = &matrix;
  query.found = &found_;

  for (Collider* t : system_.colliders_) {
    // Queries start only from colliders built as triggers, so two plain colliders never form a
    // pair here.
    if (!t->builtTrigger_ || t->fixtures_.empty()) continue;
    query.trigger = t;
    for (b2Fixture* f : t->fixtures_) {
      query.fixture = f;
      world.QueryAABB(&query, f->GetAABB(0));
    }
  }
  // Colliders with several fixtures can find the same pair repeatedly; the walk below needs each
  // key once, in order.
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
               found_.end());

  ContactTracker& tracker = *system_.contacts_;
  auto event = [&](ContactKind kind, Pair& p) {
    // With both sides silent no event is queued. The enter still counts as told, so a listener
    // added later starts with a stay.
    if (tracker.silent(*p.a) && tracker.silent(*p.b)) {
      // Nobody listens: an enter counts as told.
      if (kind == ContactKind::TriggerEnter && !p.a->destroyRequested() && !p.b->destroyRequested()) p.reported = true;
      return;
    }
    if (kind == ContactKind::TriggerStay && !tracker.hears(*p.a, *p.b, kind)) return;
    ContactEvent e;
    e.kind = kind;
    e.key = p.key;
    e.a = p.a;
    e.b = p.b;
    e.epochA = p.a->epoch_;
    e.epochB = p.b->epoch_;
    out.push_back(std::move(e));
  };
  // Walks both sorted lists at once. With old keys 2, 5 and new keys 5, 9 it gives an exit for 2,
  // a stay for 5 if its enter was told, and an enter for 9.
  std::size_t i = 0, j = 0;
  while (i < pairs_.size() || j < found_.size()) {
    if (j == found_.size() || (i < pairs_.size() && pairs_[i].key < found_[j].key)) {
      // A pair whose enter was never told ends without an exit.
      if (pairs_[i].reported) event(ContactKind::TriggerExit, pairs_[i]);
      ++i;
    } else if (i == pairs_.size() || found_[j].key < pairs_[i].key) {
      event(ContactKind::TriggerEnter, found_[j++]);
    } else {
      // Enter until it has been told (a collider waiting to be destroyed is not told).
      found_[j].reported = pairs_[i].reported;
      event(found_[j].reported ? ContactKind::TriggerStay : ContactKind::TriggerEnter, found_[j]);
      ++i;
      ++j;
    }
  }
  // The new set becomes the baseline for the next run, and the old storage is reused.
  pairs_.swap(found_);
}

void TriggerPass::removeCollider(const Collider& c, std::vector<ContactEvent>& queue) {
  for (const Pair& p : pairs_) {
    if ((p.a != &c && p.b != &c) || !p.reported) continue;
    queue.push_back(ContactTracker::leavingEvent(ContactKind::TriggerExit, p.key, p.a, p.b));
  }
  // Must follow the loop, which still reads these pairs. If they stayed, the next run would use
  // pointers to a collider that has left and queue its exits again.
  forget(c);
}

// Drops the pairs without queueing exits. Erasing keeps the others in order, so pairs_ stays
// sorted.
void TriggerPass::forget(const Collider& c) {
  std::erase_if(pairs_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

}  // namespace vb
