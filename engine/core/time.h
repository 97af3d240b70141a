#pragma once
// Game time, advanced once per frame by the world.
#include <cstdint>

namespace vb {

struct Time {
  // Seconds since the first frame began, as seen during the current frame.
  double time = 0;
  // Length of the current frame in seconds; inside physics-step and contact
  // callbacks, the physics step.
  float deltaTime = 0;
  // The physics step in seconds.
  float fixedDeltaTime = 0.02f;
  // Frames begun so far (the first frame is 1).
  std::uint64_t frameCount = 0;
  // True while physics-step and contact callbacks run; deltaTime then reads as fixedDeltaTime.
  bool inFixedStep = false;

  float frameTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

// While it lives, time reads as inside a physics step; the frame's values come back after.
class FixedStepScope {
 public:
  explicit FixedStepScope(Time& time) : time_(time), frameDelta_(time.deltaTime), wasInStep_(time.inFixedStep) {
    time_.deltaTime = time_.fixedDeltaTime;
    time_.inFixedStep = true;
  }
  ~FixedStepScope() {
    time_.deltaTime = frameDelta_;
    time_.inFixedStep = wasInStep_;
  }
  FixedStepScope(const FixedStepScope&) = delete;
  FixedStepScope& operator=(const FixedStepScope&) = delete;

 private:
  Time& time_;
  float frameDelta_;
  bool wasInStep_;
};

}  // namespace vb
