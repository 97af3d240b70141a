/*
 * Moves the cloud along x towards the end point and restarts it from the start point. Both points
 * are read on each update, so they may move while the cloud drifts.
 */
#include "game/minigames/scenery/cloud_animations.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(CloudAnimations) {
  r.field("PosClouds", &CloudAnimations::PosClouds)
      .field("InitialPosClouds", &CloudAnimations::InitialPosClouds)
      .field("SpeedMove", &CloudAnimations::SpeedMove);
}

namespace {
constexpr float kArrived = 1;  // world units from the end point's x
}

void CloudAnimations::onCreate() {
  if (!PosClouds || !InitialPosClouds)
    Log::warning("CloudAnimations '" + object().name() + "': needs PosClouds and InitialPosClouds; it stays still");
}

void CloudAnimations::onUpdate() {
  Object* end = PosClouds.get();
  Object* start = InitialPosClouds.get();
  if (!end || !start) return;
  Vec3 p = transform().position();
  float target = end->transform().position().x;
  float step = SpeedMove * world().time().deltaTime;
  float gap = target - p.x;
  // The step is clamped so that it cannot overshoot. With the target at 10, a cloud at 8.9 and a
  // step of 0.2, x becomes 9.1, which is within kArrived and jumps to the start.
  p.x = std::fabs(gap) <= step ? target : p.x + (gap > 0 ? step : -step);
  if (std::fabs(p.x - target) < kArrived) p.x = start->transform().position().x;
  transform().setPosition(p);
}

}  // namespace vb
