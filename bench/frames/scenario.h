#pragma once
// What a minigame's frame benchmark adds to the plain random play of its
// catalogue row: state set up before measuring, a count taken after each
// measured frame, a line printed after the result. A scenario file in this
// folder registers one for a benchmark name of the catalogue:
//
//   const bool registered = addFrameScenario("balloons", {.afterFrame = ..., .report = ...});
#include <functional>
#include <string>

namespace vb {
class World;
}

namespace vb::bench {

struct FrameScenario {
  // Runs once after the warm-up, before the first measured frame.
  std::function<void(World&)> prepare;
  // Runs after each measured frame, outside the measurement.
  std::function<void(World&)> afterFrame;
  // Prints what the scenario counted, after the RESULT line.
  std::function<void(int measuredFrames)> report;
  // Random gestures over the measured frames; -1 keeps the shared default.
  int gestures = -1;
};

bool addFrameScenario(const std::string& benchName, FrameScenario scenario);
// The scenario of a benchmark name; an empty one when none was added.
const FrameScenario& frameScenario(const std::string& benchName);

}  // namespace vb::bench
