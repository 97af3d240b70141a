/*
 * Moves the cloud by speed times frame time on each update; a wrap drops the overshoot and lands
 * exactly on -kWrapX.
 */
#include "game/minigames/scenery/cloud.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(Cloud) { r.field("cloudVelocity", &Cloud::cloudVelocity); }

namespace {
constexpr float kWrapX = 2.6f;  // world x
}

void Cloud::onUpdate() {
  tmpPosition = transform().position();
  tmpPosition.x += cloudVelocity * world().time().deltaTime;
  if (tmpPosition.x > kWrapX) tmpPosition.x = -kWrapX;
  transform().setPosition(tmpPosition);
}

}  // namespace vb
