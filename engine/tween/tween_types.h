#pragma once
// Plain options of tweens: how loops repeat and how rotations travel.

namespace vb {

// How a looping tween starts each loop. Values are in this order in scene files.
enum class LoopType {
  Restart,      // jump back to the start value
  Yoyo,         // play the previous loop backwards (each loop is one leg)
  Incremental,  // go on from the end value by the same change again
};

// How a rotation tween travels to its Euler angles (degrees).
enum class RotateMode {
  Fast,           // the shortest way on each axis; angles written in [0, 360)
  FastBeyond360,  // from the current angles to exactly the given ones, turning more than once if they say so
  WorldAxisAdd,   // the given angles are added to the current ones
  LocalAxisAdd,   // the same, about the object's own axes (equal to WorldAxisAdd for one axis at a time)
};

// Loop count that never ends.
inline constexpr int kInfiniteLoops = -1;

}  // namespace vb
