#pragma once
// Accelerometer readings in units of g (1 g = 9.80665 m/s^2), in the frame of the
// screen as displayed: x to the right, y up, z out of the screen. A device lying
// face up reads (0, 0, -1); held upright, (0, -1, 0).
#include "engine/core/math.h"

namespace vb {

// How the display is turned relative to the device's natural (portrait) orientation.
enum class ScreenOrientation {
  Portrait,
  PortraitFlipped,
  LandscapeRightUp,  // turned a quarter to the left: the device's right edge is at the top
  LandscapeLeftUp,   // turned a quarter to the right: the device's left edge is at the top
};

// A raw sensor reading (m/s^2 in the device's frame, +g away from the ground at rest)
// in g, in the displayed screen's frame.
Vec3 screenAcceleration(Vec3 deviceMetersPerSecond2, ScreenOrientation orientation);

// The desktop stand-in: a device in the `rest` pose (face up by default) tipped a
// quarter turn towards the held arrow keys (left/right along x, up/down along y),
// so that 1 g pulls that way. The part of the keys' direction along the rest pose
// itself tips nothing: held upright, (0, -1, 0), only left and right count.
Vec3 arrowKeyAcceleration(bool left, bool right, bool up, bool down, Vec3 rest = {0, 0, -1});

}  // namespace vb
