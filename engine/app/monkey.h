#pragma once
// A random player for robustness runs (--monkey N): N gestures (taps, drags,
// two- and three-finger gestures, tilts of the device, Back presses) spread
// evenly over the run, all inside the screen, drawn from their own seeded random
// source. Without Back presses (--monkey-no-back) the game stays in the minigame
// it is in.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/system.h"

namespace vb {

class Input;

class Monkey : public System {
 public:
  // gestures: how many; frames: length of the run in frames (< 0: one gesture every 6 frames).
  Monkey(Input& input, long long gestures, std::uint64_t seed, long long frames);

  // Gestures started so far.
  long long started() const { return started_; }
  // Whether some gestures press Back (the default; 5% of them).
  void setBackPresses(bool on) { backPresses_ = on; }

  // Shares of the gestures: Back presses (when on), then tilts, then finger gestures.
  static constexpr float kBackShare = 0.05f;
  static constexpr float kTiltShare = 0.05f;

  void onFrameBegin(World& world) override;

 private:
  struct Step {
    long long frame;  // frame at which it is injected
    enum Kind { Down, Move, Up, Key, Tilt } kind;
    long long finger;
    Vec2 pixels;
    Vec3 tilt;
  };
  void startGesture();
  Vec2 randomPoint();
  Vec2 nearby(Vec2 p);
  void add(long long frameOffset, Step::Kind kind, long long finger, Vec2 pixels = {}, Vec3 tilt = {});
  // A reading of the accelerometer: about 1 g in a random direction.
  Vec3 randomTilt();

  Input& input_;
  Random random_;
  long long gestures_;
  long long frames_;
  long long frame_ = 0;
  long long started_ = 0;
  long long nextFinger_ = 1000;
  bool backPresses_ = true;
  std::vector<Step> pending_;
};

}  // namespace vb
