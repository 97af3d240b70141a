/*
 * Each conversion asks for the main camera afresh, so a camera switch takes effect at the next
 * call.
 */
#include "engine/input/screen_world.h"

#include "engine/core/log.h"
#include "engine/input/touch.h"
#include "engine/render/camera.h"

namespace vb {

namespace {

// Warns once each time the main camera goes missing.
const Camera* mainCamera() {
  static bool warned = false;
  const Camera* camera = Camera::main();
  if (!camera && !warned) Log::warning("input: no main camera to turn screen positions into world points");
  // Updated on every call, so finding a camera re-arms the warning: missing, missing, found,
  // missing logs twice.
  warned = camera == nullptr;
  return camera;
}

}  // namespace

Vec3 screenToWorld(Vec2 pixels, float distance) {
  const Camera* camera = mainCamera();
  // Without a camera, pixels (3, 4) at distance 5 come back as (3, 4, 5).
  return camera ? camera->screenToWorld(pixels, distance) : Vec3{pixels, distance};
}

Vec3 worldToScreen(Vec3 world) {
  const Camera* camera = mainCamera();
  return camera ? camera->worldToScreen(world) : world;
}

Vec2 worldPosition(const Touch& touch) { return screenToWorld(touch.position).xy(); }

}  // namespace vb
