#pragma once
// Moves an object along way points at constant speed, optionally turning it to
// face its direction of travel; after the last point it goes on to the first
// (Circle) or jumps back to it (Restart).
#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace vb {

class FollowPoints : public Component {
  VB_COMPONENT(FollowPoints, Component)
 public:
  enum class TypeTravel { Circle, Restart };

  // Called after the last way point (may be empty).
  std::function<void()> onComplete;
  // What happens after the last point.
  TypeTravel typeTravel = TypeTravel::Circle;
  // World units per second.
  float speed = 5;
  // Turn to face the direction of travel.
  bool followWithAngle = true;
  // Start travelling at once.
  bool playOnAwake = true;
  // The way points, in order.
  std::vector<Handle<Object>> points;

  // Index of the way point travelled to.
  int currentWayPoint = 0;
  // The way point travelled to.
  Handle<Object> targetWayPoint;
  // The object's z, kept during travel (world units).
  float originalZ = 0;
  Vec3 originalPosition;
  // Direction of travel, degrees.
  float angle = 0;
  // Travelling; users may set it directly.
  bool isPlay = false;
  // setPoints has remembered the starting place.
  bool isInit = false;

  // New way points; with two or more the object jumps to the first and travels from there.
  void setPoints(std::vector<Handle<Object>> newPoints);
  // Starts or resumes travelling.
  void Play() { isPlay = true; }
  // Holds the object where it is.
  void Stop() { isPlay = false; }
  // Back to the remembered starting place.
  void Reset();
  // World units per second.
  void setSpeed(float s) { speed = s; }
  // What to call after the last way point.
  void setOnCompleteCallback(std::function<void()> callback) { onComplete = std::move(callback); }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;

 private:
  void remember();
  void jumpTo(const Object& point);
  bool initialised_ = false;
};

}  // namespace vb
