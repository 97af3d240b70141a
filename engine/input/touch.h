#pragma once
// One finger on the screen, as sampled for the current frame.
#include "engine/core/math.h"

namespace vb {

enum class TouchPhase {
  Began,       // went down this frame
  Moved,       // held and moved since the last frame
  Stationary,  // held without moving since the last frame
  Ended,       // lifted (reported the frame after it went down at the earliest)
  Canceled,    // taken away by the system (the app went to the background)
};

struct Touch {
  // Small id, the lowest free one when the finger went down (the first finger is 0).
  int fingerId = 0;
  // Position in screen pixels, origin at the bottom left, y up.
  Vec2 position;
  // Movement since the last frame, in pixels.
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// The finger id the left mouse button is reported as in desktop builds.
inline constexpr int kMouseFingerId = 10;

// True in desktop builds, where the mouse stands in for a finger and the arrow
// keys for the accelerometer; false on phones.
constexpr bool isDesktopBuild() {
#if defined(__ANDROID__) || defined(VELBROOKE_PHONE_BUILD)
  return false;
#else
  return true;
#endif
}

}  // namespace vb
