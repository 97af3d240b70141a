/*
 * Drifts a cloud and wraps it at bounds worked out anew on each update. The side tested follows
 * inverse rather than the sign of the speed, so cloudVelocity should be set positive.
 */
#include "game/minigames/scenery/nube.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(Nube) { r.field("cloudVelocity", &Nube::cloudVelocity).field("inverse", &Nube::inverse); }

namespace {
constexpr float kBoundMargin = 7;  // world units past half the corner's x
}

float Nube::boundX() {
  Camera* camera = Camera::main();
  float cornerX =
      camera ? camera->screenToWorld(Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}).x
             : 0;
  // A corner at x 5 gives 9.5, and with minX mirrored the bounds are -9.5 and 9.5; without a
  // camera the result is 7.
  return cornerX * 0.5f + kBoundMargin;
}

void Nube::onCreate() {
  if (inverse) cloudVelocity = -cloudVelocity;
  maxX = boundX();
  minX = -maxX;
}

void Nube::onUpdate() {
  float x = boundX();
  if (maxX < x) {
    maxX = x;
    minX = -x;
  }
  tmpPosition = transform().position();
  tmpPosition.x += cloudVelocity * world().time().deltaTime;
  if (!inverse && tmpPosition.x > maxX) tmpPosition.x = minX;
  if (inverse && tmpPosition.x < minX) tmpPosition.x = maxX;
  transform().setPosition(tmpPosition);
}

}  // namespace vb
