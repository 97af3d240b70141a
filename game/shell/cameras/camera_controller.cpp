/*
 * Moves the camera after a target in physics steps, working in the target's depth plane so that
 * the camera's own z stays put. Each step derives a speed from the distance, turns it into a point
 * to head for, and covers a fixed part of the way there.
 */
#include "game/shell/cameras/camera_controller.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

namespace {
constexpr float kSpeedPerUnit = 50;
constexpr float kLead = 0.75f;    // world units ahead on x
constexpr float kGroundLine = 4;  // world units
constexpr float kFollowFraction = 0.75f;
}  // namespace

VB_REFLECT(CameraController) {
  r.field("target", &CameraController::target).field("interpVelocity", &CameraController::interpVelocity);
}

void CameraController::setTarget(Object* newTarget) { target = newTarget ? newTarget->handle() : Handle<Object>(); }

void CameraController::onEnable() { targetPos = transform().position(); }

void CameraController::onPhysicsStep() {
  Object* t = target.get();
  if (!t) return;
  Vec3 cameraPos = transform().position();
  Vec3 targetWorld = t->transform().position();
  // Taking the target's z makes the direction's z zero, so the follow never changes the camera's
  // depth.
  posNoZ = {cameraPos.x, cameraPos.y, targetWorld.z};
  targetDirection = targetWorld - posNoZ;
  float length = std::sqrt(targetDirection.x * targetDirection.x + targetDirection.y * targetDirection.y +
                           targetDirection.z * targetDirection.z);
  interpVelocity = length * kSpeedPerUnit;
  // A camera already on the target has length 0; the zero vector avoids the division.
  Vec3 unit = length > 0 ? targetDirection * (1 / length) : Vec3{};
  // With a frame time of 0.02 s, 50 * 0.02 = 1, so the point lands on the target before the lead
  // is added.
  targetPos = cameraPos + unit * (interpVelocity * world().time().frameTime());
  targetPos.x += kLead;
  if (targetPos.y < kGroundLine) targetPos.y = 0;
  transform().setPosition(cameraPos + (targetPos - cameraPos) * kFollowFraction);
}

}  // namespace vb
