/*
 * Answers point, ray, circle and box questions about colliders. The input is checked for
 * non-finite numbers, the physics is synced, and Box2D's broadphase supplies candidate fixtures,
 * which are narrowed by the accepts filter and an exact test. A collider can own several fixtures,
 * so overlap results are reduced to one entry per collider and put in a defined order. The
 * Physics2D functions at the end forward to the system of the current world.
 */
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box2d_util.h"
#include "engine/physics/collider.h"
#include "engine/physics/draw_order.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"

namespace vb {
namespace {

// Collects fixtures whose broadphase box meets a query box.
struct BoxQuery : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

// std::unique removes only neighbouring duplicates, so the sort has to come first. It also leaves
// the list in ascending id order, which the circle and box queries return as it is.
void uniqueById(std::vector<Collider*>& list) {
  std::sort(list.begin(), list.end(), [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

// Top first, in the renderer's own order; under one renderer, the collider made later.
void sortTopFirst(std::vector<Collider*>& list) {
  std::vector<std::pair<SortKey, Collider*>> keyed;
  keyed.reserve(list.size());
  for (Collider* c : list) keyed.push_back({drawKeyOf(c->object()), c});
  std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    // Both directions are asked because neither may be drawn over the other. Such ties go to the
    // higher id, which keeps the order strict and repeatable.
    if (drawnOver(x.first, y.first)) return true;
    if (drawnOver(y.first, x.first)) return false;
    return x.second->id() > y.second->id();
  });
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

}  // namespace

bool PhysicsSystem::accepts(const Collider& c, LayerMask mask) const {
  // Reads the object's present layer, not the one last applied to the fixtures. layerBit gives 0
  // for a layer outside 0..31, so such a collider is not found with any mask.
  return c.registered_ && !c.fixtures_.empty() && !c.destroyRequested() && (mask & layerBit(c.object().layer()));
}

std::vector<Collider*> PhysicsSystem::collidersAt(Vec2 point, LayerMask mask) {
  std::vector<Collider*> out;
  if (!isFinite(point)) {
    Log::warning("physics: point query at " + vecText(point) + " refused: not a finite number");
    return out;
  }
  sync();
  BoxQuery q;
  b2AABB box;
  // A tiny box is enough to gather candidates; TestPoint below decides exactly. Edge fixtures
  // contain no point in Box2D, so a collider made only of edges is not found here.
  box.lowerBound = toB2(point) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = toB2(point) + b2Vec2(1e-4f, 1e-4f);
  world_->QueryAABB(&q, box);
  for (b2Fixture* f : q.found) {
    Collider* c = colliderOf(f);
    if (c && accepts(*c, mask) && f->TestPoint(toB2(point))) out.push_back(c);
  }
  uniqueById(out);
  sortTopFirst(out);
  return out;
}

Collider* PhysicsSystem::topColliderAt(Vec2 point, LayerMask mask) {
  std::vector<Collider*> all = collidersAt(point, mask);
  return all.empty() ? nullptr : all.front();
}

RaycastHit PhysicsSystem::raycast(Vec2 origin, Vec2 direction, float maxDistance, LayerMask mask) {
  RaycastHit hit;
  if (!isFinite(origin) || !isFinite(direction) || std::isnan(maxDistance)) {
    Log::warning("physics: ray from " + vecText(origin) + " along " + vecText(direction) +
                 " refused: not a finite number");
    return hit;
  }
  Vec2 dir = direction.normalized();
  // A collider holding the origin is hit at once (Box2D's own ray casts pass through it).
  std::vector<Collider*> inside = collidersAt(origin, mask);
  // This comes before the length check, so a ray of length 0 still finds the collider it starts
  // in. distance and fraction keep their default of 0. The collidersAt call has also synced the
  // world for the ray cast below.
  if (!inside.empty()) {
    hit.collider = inside.front();
    hit.point = origin;
    hit.normal = -dir;
    return hit;
  }
  // An infinite maxDistance passes the check above and is cut to kUnlimitedRay here, so the end
  // point stays finite.
  float length = std::min(maxDistance, kUnlimitedRay);
  if (length <= 0 || dir == Vec2{}) return hit;

  struct Closest : b2RayCastCallback {
    const PhysicsSystem* system;
    LayerMask mask;
    Collider* best = nullptr;
    // Starts above the 0..1 range of real fractions, so the first accepted fixture wins.
    float bestFraction = 2;
    b2Vec2 point, normal;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      Collider* c = colliderOf(f);
      if (!c || !system->accepts(*c, mask)) return -1;  // look past it
      // Box2D reports fixtures in no useful order, so two at the same fraction are settled by the
      // lower id.
      if (fraction < bestFraction || (fraction == bestFraction && best && c->id() < best->id())) {
        best = c;
        bestFraction = fraction;
        point = p;
        normal = n;
      }
      return fraction;  // only nearer hits from now on
    }
  } cb;
  cb.system = this;
  cb.mask = mask;
  b2Vec2 p1 = toB2(origin), p2 = toB2(origin + dir * length);
  world_->RayCast(&cb, p1, p2);
  if (cb.best) {
    hit.collider = cb.best;
    hit.point = fromB2(cb.point);
    hit.normal = fromB2(cb.normal);
    hit.fraction = cb.bestFraction;
    // The fraction refers to the shortened ray: 0.25 of a length of 10 is a distance of 2.5.
    hit.distance = cb.bestFraction * length;
  }
  return hit;
}

namespace {

std::vector<Collider*> overlapShape(b2World& world, const PhysicsSystem& system, const b2Shape& shape, LayerMask mask,
                                    bool (PhysicsSystem::*accepts)(const Collider&, LayerMask) const) {
  // The query shape already holds world coordinates, so it is tested under an identity transform
  // while the fixtures use their body's. Child index 0 is enough, since circles, polygons and
  // edges have one child each.
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  shape.ComputeAABB(&box, identity, 0);
  BoxQuery q;
  world.QueryAABB(&q, box);
  std::vector<Collider*> out;
  for (b2Fixture* f : q.found) {
    Collider* c = colliderOf(f);
    if (!c || !(system.*accepts)(*c, mask)) continue;
    if (b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out.push_back(c);
  }
  uniqueById(out);
  return out;
}

}  // namespace

std::vector<Collider*> PhysicsSystem::overlapCircle(Vec2 center, float radius, LayerMask mask) {
  if (!isFinite(center) || !std::isfinite(radius)) {
    Log::warning("physics: circle query at " + vecText(center) + " refused: not a finite number");
    return {};
  }
  if (radius <= 0) {
    std::vector<Collider*> at = collidersAt(center, mask);
    // collidersAt returns the topmost first; sorting again by id gives the same creation order as
    // a circle with a real radius.
    uniqueById(at);
    return at;
  }
  sync();
  b2CircleShape circle;
  circle.m_p = toB2(center);
  circle.m_radius = radius;
  return overlapShape(*world_, *this, circle, mask, &PhysicsSystem::accepts);
}

std::vector<Collider*> PhysicsSystem::overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
  if (!isFinite(center) || !isFinite(size) || !std::isfinite(angleDegrees)) {
    Log::warning("physics: box query at " + vecText(center) + " refused: not a finite number");
    return {};
  }
  // A negative size counts as its absolute value, and SetAsBox takes half sizes: (4, -2) becomes 2
  // and 1.
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  // A side this thin makes no usable Box2D polygon, so the query shrinks to a point test at the
  // centre, even when the other side is long.
  if (hx < b2_linearSlop || hy < b2_linearSlop) {
    std::vector<Collider*> at = collidersAt(center, mask);
    uniqueById(at);
    return at;
  }
  sync();
  b2PolygonShape box;
  box.SetAsBox(hx, hy, toB2(center), angleDegrees * kDegToRad);
  return overlapShape(*world_, *this, box, mask, &PhysicsSystem::accepts);
}

// --- the facade ----------------------------------------------------------------------

namespace {
// PhysicsSystem::of adds the system when the world has none, so even the first query or gravity
// call works.
PhysicsSystem& current() { return PhysicsSystem::of(World::current()); }
}  // namespace

Object* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }
Body2D* RaycastHit::body() const { return collider ? collider->attachedBody() : nullptr; }

Collider* Physics2D::overlapPoint(Vec2 point, LayerMask mask) { return current().topColliderAt(point, mask); }
std::vector<Collider*> Physics2D::overlapPointAll(Vec2 point, LayerMask mask) {
  return current().collidersAt(point, mask);
}
RaycastHit Physics2D::raycast(Vec2 origin, Vec2 direction, float maxDistance, LayerMask mask) {
  return current().raycast(origin, direction, maxDistance, mask);
}
std::vector<Collider*> Physics2D::overlapCircle(Vec2 center, float radius, LayerMask mask) {
  return current().overlapCircle(center, radius, mask);
}
std::vector<Collider*> Physics2D::overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
  return current().overlapBox(center, size, angleDegrees, mask);
}
Vec2 Physics2D::gravity() { return current().gravity(); }
void Physics2D::setGravity(Vec2 gravity) { current().setGravity(gravity); }

}  // namespace vb
