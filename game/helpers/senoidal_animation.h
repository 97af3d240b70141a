#pragma once
// A continuous sine-wave bob and sway about the starting place, optionally only
// while a target is near. Sine arguments are radians: a velocity of 1 gives a
// period of about 6.28 s.
#include "engine/core/world.h"

namespace vb {

class SenoidalAnimation : public Component {
  VB_COMPONENT(SenoidalAnimation, Component)
 public:
  // Moving at all; other code may switch it.
  bool work = true;
  // Wave along x: on, angular speed (radians per second), amplitude (world units).
  bool sinInX = true;
  float velocityInX = 1;
  float factorOfX = 1;
  // Wave along y, likewise.
  bool sinInY = false;
  float velocityInY = 1;
  float factorOfY = 1;
  // Sway about z: on, angular speed (radians per second), full swing (degrees).
  bool sinInAngle = false;
  float rps = 1;
  float rangeOfAngle = 45;
  // Move only while the target is closer than minDistance (world units).
  bool activeWithDistance = false;
  float minDistance = 5;
  // When the target comes near, restart the wave at startValue seconds.
  bool startValueWithDistance = false;
  float startValue = 0;
  // The object whose nearness switches the motion (may be none).
  Handle<Object> target;

  // Seconds of motion so far.
  float progress = 0;
  // The z angle at creation, degrees.
  float startAngle = 0;
  // The target is near (with startValueWithDistance).
  bool hasCome = false;
  // The base world position.
  Vec3 position;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void step();
};

}  // namespace vb
