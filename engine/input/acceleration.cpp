#include "engine/input/acceleration.h"

#include <cmath>

namespace vb {

Vec3 screenAcceleration(Vec3 d, ScreenOrientation orientation) {
  constexpr float kG = 9.80665f;
  // The sensor reports the push that holds the device up; the game wants the pull of gravity.
  Vec3 g = d * (-1.0f / kG);
  switch (orientation) {
    case ScreenOrientation::Portrait:
      return g;
    case ScreenOrientation::PortraitFlipped:
      return {-g.x, -g.y, g.z};
    case ScreenOrientation::LandscapeRightUp:
      return {-g.y, g.x, g.z};
    case ScreenOrientation::LandscapeLeftUp:
      return {g.y, -g.x, g.z};
  }
  return g;
}

Vec3 arrowKeyAcceleration(bool left, bool right, bool up, bool down) {
  Vec2 tilt{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
  tilt = tilt.normalized();
  float z = -std::sqrt(std::max(0.0f, 1 - tilt.dot(tilt)));
  return {tilt.x, tilt.y, z == 0 ? 0.0f : z};
}

}  // namespace vb
