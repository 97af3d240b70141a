#pragma once
// Game time, advanced once per frame by the world.
#include <cstdint>

namespace vb {

struct Time {
  // Seconds since the first frame began, as seen during the current frame.
  double time = 0;
  // Length of the current frame in seconds.
  float deltaTime = 0;
  // The physics step in seconds.
  float fixedDeltaTime = 0.02f;
  // Frames begun so far (the first frame is 1).
  std::uint64_t frameCount = 0;
  // True while physics-step callbacks run; deltaTime then reads as fixedDeltaTime.
  bool inFixedStep = false;

  float frameTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace vb
