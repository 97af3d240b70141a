#pragma once
// A follow camera: each physics step it moves towards its target, a little
// ahead on x, and stays on the ground line until the target climbs past 4 units.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace vb {

class Object;

class CameraController : public Component {
  VB_COMPONENT(CameraController, Component)
 public:
  // The object followed; none keeps the camera still.
  Handle<Object> target;

  // Where the camera heads this step (world units).
  Vec3 targetPos;
  // The camera's position at the target's depth (world units).
  Vec3 posNoZ;
  // From the camera to the target (world units).
  Vec3 targetDirection;
  // Speed towards the target (world units per second).
  float interpVelocity = 0;

  // Follows `newTarget` from now on.
  void setTarget(Object* newTarget);

 protected:
  void onEnable() override;
  void onPhysicsStep() override;
};

}  // namespace vb
