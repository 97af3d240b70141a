/*
 * Turns a seeded random source into a stream of injected input. Each frame, onFrameBegin starts
 * the gestures that have come due; startGesture expands each one into steps stamped with a frame
 * number and queues them in pending_. The same call then injects the steps whose frame has arrived
 * and keeps the rest, so gestures longer than the gap between starts overlap.
 */
#include "engine/app/monkey.h"

#include <algorithm>

#include "engine/input/input.h"

namespace vb {

namespace {
constexpr long long kFramesPerGestureUnbounded = 6;
constexpr float kMargin = 0.02f;  // fraction of the screen kept clear at each edge
}  // namespace

Monkey::Monkey(Input& input, long long gestures, std::uint64_t seed, long long frames)
    : input_(input), random_(seed ^ 0x6d6f6e6b6579ull), gestures_(std::max(0LL, gestures)), frames_(frames) {}

Vec2 Monkey::randomPoint() {
  return input_.fromScreenFraction(random_.range(kMargin, 1 - kMargin), random_.range(kMargin, 1 - kMargin));
}

Vec2 Monkey::nearby(Vec2 p) {
  Vec2 corner = input_.fromScreenFraction(1 - kMargin, kMargin);  // bottom-right in pixels is the largest point
  Vec2 low = input_.fromScreenFraction(kMargin, 1 - kMargin);
  Vec2 q{p.x + random_.range(-60, 60), p.y + random_.range(-60, 60)};
  // std::clamp needs its low bound first, so min and max order the two corners whichever way the
  // pixel axes run.
  q.x = std::clamp(q.x, std::min(low.x, corner.x), std::max(low.x, corner.x));
  q.y = std::clamp(q.y, std::min(low.y, corner.y), std::max(low.y, corner.y));
  return q;
}

void Monkey::add(long long frameOffset, Step::Kind kind, long long finger, Vec2 pixels, Vec3 tilt) {
  pending_.push_back({frame_ + frameOffset, kind, finger, pixels, tilt});
}

Vec3 Monkey::randomTilt() {
  Vec3 d{random_.range(-1, 1), random_.range(-1, 1), random_.range(-1, 1)};
  float length = d.length();
  // A vector this short has no dependable direction and would make the division below blow up, so
  // a unit reading replaces it.
  if (length < 1e-3f) return {0, 0, -1};
  return d * (random_.range(0.6f, 1.4f) / length);
}

void Monkey::startGesture() {
  ++started_;
  // Without Back presses the draw starts at kBackShare, which leaves the key branch out and shares
  // its 5% among the others.
  float pick = backPresses_ ? random_.value() : random_.range(kBackShare, 1);
  if (pick < kBackShare) {
    add(0, Step::Key, 0);
    return;
  }
  if (pick < kBackShare + kTiltShare) {
    // The device is tipped and shaken over a few frames, then held or put back down.
    int readings = random_.rangeInt(1, 6);
    for (int r = 0; r < readings; ++r) add(r * random_.rangeInt(1, 4), Step::Tilt, 0, {}, randomTilt());
    // The last reading is at most (readings - 1) * 4 frames away, so this one lands after it: with
    // 6 readings, 20 at most against 25.
    if (random_.value() < 0.5f) add(readings * 4 + 1, Step::Tilt, 0, {}, Vec3{0, 0, -1});
    return;
  }
  int fingers = pick < 0.85f ? 1 : random_.rangeInt(2, 3);
  // A pick from 0.10 to 0.45 is a tap, up to 0.85 a one-finger drag, above that two or three
  // fingers dragging. A tap has no moves, so its Up comes one frame after its Down.
  bool drag = fingers > 1 || pick >= 0.45f;
  int moves = drag ? random_.rangeInt(2, 8) : 0;
  for (int f = 0; f < fingers; ++f) {
    // Ids are not reused, so fingers of overlapping gestures stay distinct.
    long long id = nextFinger_++;
    Vec2 p = randomPoint();
    add(0, Step::Down, id, p);
    for (int m = 1; m <= moves; ++m) {
      p = nearby(p);
      add(m, Step::Move, id, p);
    }
    add(moves + 1, Step::Up, id, p);
  }
}

void Monkey::onFrameBegin(World&) {
  ++frame_;
  // With 600 frames and 100 gestures they start in frames 1, 7, 13 and so on; with more gestures
  // than frames the loop starts several in one frame.
  if (frames_ > 0) {
    // Gesture i starts in frame 1 + i * frames / gestures.
    while (started_ < gestures_ && 1 + started_ * frames_ / gestures_ <= frame_) startGesture();
  } else if (started_ < gestures_ && frame_ % kFramesPerGestureUnbounded == 1) {
    startGesture();
  }
  // Runs after the starts above, so steps with offset 0 go out in this same frame.
  std::vector<Step> later;
  for (const Step& s : pending_) {
    if (s.frame > frame_) {
      later.push_back(s);
      continue;
    }
    switch (s.kind) {
      case Step::Down:
        input_.injectDown(s.finger, s.pixels);
        break;
      case Step::Move:
        input_.injectMove(s.finger, s.pixels);
        break;
      case Step::Up:
        input_.injectUp(s.finger, s.pixels);
        break;
      case Step::Key:
        input_.injectKey("escape");
        break;
      case Step::Tilt:
        input_.injectTilt(s.tilt);
        break;
    }
  }
  pending_ = std::move(later);
}

}  // namespace vb
