/*
 * Turns raw sensor readings, or held arrow keys, into a pull of gravity in g in the screen's
 * frame.
 */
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
      // At rest with the right edge up the sensor reads about (9.8, 0, 0), so g is (-1, 0, 0) and
      // this gives (0, -1, 0): upright.
      return {-g.y, g.x, g.z};
    case ScreenOrientation::LandscapeLeftUp:
      return {g.y, -g.x, g.z};
  }
  return g;
}

namespace {
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

Vec3 arrowKeyAcceleration(bool left, bool right, bool up, bool down, Vec3 rest) {
  Vec3 keys{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f), 0};
  float restLength = rest.length();
  rest = restLength > 1e-6f ? rest / restLength : Vec3{0, 0, -1};
  Vec3 across = keys - rest * dot(keys, rest);
  float length = across.length();
  // No keys, opposite keys or keys along the rest pose leave nothing to normalize.
  if (length < 1e-3f) return rest;
  return across / length;
}

}  // namespace vb
