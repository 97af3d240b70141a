/*
 * Moves the object along x by speed times the frame time; past maxX it restarts exactly at minX,
 * dropping any overshoot.
 */
#include "game/demo/demo_drift.h"

#include "engine/scene/reflect_impl.h"

namespace vb::demo {

VB_REFLECT(DemoDrift) {
  r.field("speed", &DemoDrift::speed).field("minX", &DemoDrift::minX).field("maxX", &DemoDrift::maxX);
}

void DemoDrift::onUpdate() {
  Vec3 p = transform().localPosition();
  p.x += speed * world().time().deltaTime;
  if (p.x > maxX) p.x = minX;
  transform().setLocalPosition(p);
}

}  // namespace vb::demo
