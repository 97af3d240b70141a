#pragma once
// A random player for robustness runs (--monkey N): N gestures (taps, drags,
// two- and three-finger gestures, Back presses) spread evenly over the run,
// all inside the screen, drawn from their own seeded random source.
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

  void onFrameBegin(World& world) override;

 private:
  struct Step {
    long long frame;  // frame at which it is injected
    enum Kind { Down, Move, Up, Key } kind;
    long long finger;
    Vec2 pixels;
  };
  void startGesture();
  Vec2 randomPoint();
  Vec2 nearby(Vec2 p);
  void add(long long frameOffset, Step::Kind kind, long long finger, Vec2 pixels = {});

  Input& input_;
  Random random_;
  long long gestures_;
  long long frames_;
  long long frame_ = 0;
  long long started_ = 0;
  long long nextFinger_ = 1000;
  std::vector<Step> pending_;
};

}  // namespace vb
