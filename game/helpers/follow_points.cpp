/*
 * Steps an object in x and y towards the current way point and holds its z at originalZ.
 * onCreate() remembers the starting place before the first enable jumps to the first point, so
 * Reset() can return there. With fewer than two points, or no first one, that enable turns
 * travelling off. onUpdate() advances the index on arrival and wraps it after the last point.
 */
#include "game/helpers/follow_points.h"

#include <cmath>

#include "engine/scene/reflect_impl.h"

VB_ENUM_NAMES(vb::FollowPoints::TypeTravel, "Circle", "Restart");

namespace vb {

VB_REFLECT(FollowPoints) {
  r.field("typeTravel", &FollowPoints::typeTravel)
      .field("speed", &FollowPoints::speed)
      .field("followWithAngle", &FollowPoints::followWithAngle)
      .field("playOnAwake", &FollowPoints::playOnAwake)
      .field("points", &FollowPoints::points)
      .field("isPlay", &FollowPoints::isPlay)
      .method("Play", &FollowPoints::Play)
      .method("Stop", &FollowPoints::Stop)
      .method("Reset", &FollowPoints::Reset)
      .method("setSpeed", &FollowPoints::setSpeed);
}

void FollowPoints::remember() {
  originalPosition = transform().position();
  originalZ = originalPosition.z;
}

void FollowPoints::jumpTo(const Object& point) {
  Vec3 p = point.transform().position();
  transform().setPosition({p.x, p.y, originalZ});
}

void FollowPoints::onCreate() {
  remember();
  currentWayPoint = 0;
  isPlay = playOnAwake;
}

void FollowPoints::onEnable() {
  if (initialised_) return;
  initialised_ = true;
  if (points.size() >= 2 && points[0]) {
    jumpTo(*points[0]);
    targetWayPoint = points[0];
  } else {
    isPlay = false;
  }
}

void FollowPoints::setPoints(std::vector<Handle<Object>> newPoints) {
  // Only the first call remembers the place; later ones would record a spot somewhere along the
  // route.
  if (!isInit) {
    isInit = true;
    remember();
  }
  points = std::move(newPoints);
  currentWayPoint = 0;
  if (points.size() >= 2 && points[0]) {
    targetWayPoint = points[0];
    jumpTo(*points[0]);
  }
}

void FollowPoints::Reset() { transform().setPosition({originalPosition.x, originalPosition.y, originalZ}); }

void FollowPoints::onUpdate() {
  if (!isPlay || points.size() < 2) return;
  // The index is public, so a value outside the list is brought back to the first point before
  // use.
  if (currentWayPoint < 0 || currentWayPoint >= static_cast<int>(points.size())) currentWayPoint = 0;
  targetWayPoint = points[currentWayPoint];
  Object* goal = targetWayPoint.get();
  if (!goal) return;
  const float dt = world().time().deltaTime;
  const Vec2 here = transform().position().xy();
  const Vec2 there = goal->transform().position().xy();
  // On the point itself there is no direction to face, so the turn is skipped.
  if (followWithAngle && here != there) {
    angle = std::atan2(there.y - here.y, there.x - here.x) * kRadToDeg;
    // Spherical interpolation about the view axis: the shortest way round, by a fraction.
    Vec3 e = transform().eulerAngles();
    // The remainder picks the short way round: from 350 to 10 degrees the difference of -340
    // becomes 20.
    float diff = std::remainder(angle - e.z, 360.0f);
    // A frame of 0.02 s closes 0.32 of the gap; from 1/16 s upwards the clamp makes it the whole
    // gap, never more.
    e.z = wrapDegrees(e.z + diff * clamp01(dt * 16));
    transform().setEulerAngles({0, 0, e.z});
  }
  Vec3 moved = moveTowards(Vec3{here, 0}, Vec3{there, 0}, speed * dt);
  transform().setPosition({moved.x, moved.y, originalZ});
  // The exact comparison relies on moveTowards returning the goal itself once it is within one
  // step.
  if (moved.xy() == there) {
    ++currentWayPoint;
    if (currentWayPoint >= static_cast<int>(points.size())) {
      currentWayPoint = 0;
      if (onComplete) onComplete();
      // Circle simply walks on to the first point. After a Restart jump the object already stands
      // there, so the next update only moves the index on to the second point.
      if (typeTravel == TypeTravel::Restart && points[0]) jumpTo(*points[0]);
    }
  }
}

}  // namespace vb
