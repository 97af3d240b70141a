/*
 * Turns the current Box2D state into coloured world-space line segments. lines goes through the
 * colliders' fixtures, picks a colour from the state of each and has outline trace its shape, then
 * adds three segments for each joint that exists in Box2D. It only reads the physics state and
 * builds a new list on each call.
 */
#include "engine/physics/debug_draw.h"

#include <box2d/box2d.h>

#include "engine/physics/body2d.h"
#include "engine/physics/box2d_util.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint2d.h"

namespace vb {
namespace {

constexpr Color kSolid{0.3f, 0.9f, 0.4f, 1};
constexpr Color kStatic{0.5f, 0.7f, 0.5f, 1};
constexpr Color kTrigger{1.0f, 0.85f, 0.2f, 1};
constexpr Color kAsleep{0.6f, 0.6f, 0.6f, 1};
constexpr Color kJoint{0.4f, 0.6f, 1.0f, 1};

void outline(const b2Fixture& f, Color color, std::vector<DebugLine>& out) {
  const b2Transform& xf = f.GetBody()->GetTransform();
  const b2Shape* shape = f.GetShape();
  // Shape points are local to the body; the body's transform takes them to world space.
  auto line = [&](b2Vec2 a, b2Vec2 b) { out.push_back({fromB2(b2Mul(xf, a)), fromB2(b2Mul(xf, b)), color}); };
  switch (shape->GetType()) {
    case b2Shape::e_circle: {
      auto* c = static_cast<const b2CircleShape*>(shape);
      constexpr int kSegments = 20;
      b2Vec2 prev = c->m_p + b2Vec2(c->m_radius, 0);
      // Twenty steps of 18 degrees; the last one, at 360 degrees, closes the circle.
      for (int i = 1; i <= kSegments; ++i) {
        float t = 2 * b2_pi * static_cast<float>(i) / kSegments;
        b2Vec2 next = c->m_p + b2Vec2(c->m_radius * std::cos(t), c->m_radius * std::sin(t));
        line(prev, next);
        prev = next;
      }
      line(c->m_p, c->m_p + b2Vec2(c->m_radius, 0));  // shows the spin
      break;
    }
    case b2Shape::e_polygon: {
      auto* p = static_cast<const b2PolygonShape*>(shape);
      // The modulo closes the outline: with 4 vertices, the edge from 3 goes to (3 + 1) % 4 = 0.
      for (int i = 0; i < p->m_count; ++i) line(p->m_vertices[i], p->m_vertices[(i + 1) % p->m_count]);
      break;
    }
    case b2Shape::e_edge: {
      auto* e = static_cast<const b2EdgeShape*>(shape);
      line(e->m_vertex1, e->m_vertex2);
      break;
    }
    default:
      break;
  }
}

}  // namespace

std::vector<DebugLine> DebugDraw::lines() const {
  std::vector<DebugLine> out;
  for (const Collider* c : system_.colliders_) {
    for (const b2Fixture* f : c->fixtures_) {
      const b2Body* b = f->GetBody();
      // The first match wins, so a sensor on a static or sleeping body still shows as a trigger.
      Color color = f->IsSensor()                   ? kTrigger
                    : b->GetType() == b2_staticBody ? kStatic
                    : !b->IsAwake()                 ? kAsleep
                                                    : kSolid;
      outline(*f, color, out);
    }
  }
  for (const Joint2D* j : system_.joints_) {
    b2Joint* joint = j->joint_;
    // A registered joint has no Box2D joint while its bodies are not ready or its anchors are not
    // finite.
    if (!joint) continue;
    Vec2 a = fromB2(joint->GetAnchorA()), b = fromB2(joint->GetAnchorB());
    Vec2 ca = fromB2(joint->GetBodyA()->GetPosition()), cb = fromB2(joint->GetBodyB()->GetPosition());
    out.push_back({ca, a, kJoint});
    // Shrinks to a point where the two anchors coincide.
    out.push_back({a, b, kJoint});
    out.push_back({b, cb, kJoint});
  }
  return out;
}

}  // namespace vb
