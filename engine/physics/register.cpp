/*
 * Puts the physics component types into the one global ComponentRegistry, the body first, then the
 * four colliders and the four joints.
 */
#include "engine/physics/register.h"

#include "engine/core/reflect.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/distance_joint.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/spring_joint.h"

namespace vb {

// The list is written out by hand, so a new component class needs its own add line here.
void registerPhysicsComponents() {
  ComponentRegistry& r = ComponentRegistry::global();
  r.add<Body2D>();
  r.add<CircleCollider2D>();
  r.add<BoxCollider2D>();
  r.add<PolygonCollider2D>();
  r.add<EdgeCollider2D>();
  r.add<HingeJoint2D>();
  r.add<FixedJoint2D>();
  r.add<SpringJoint2D>();
  r.add<DistanceJoint2D>();
}

}  // namespace vb
