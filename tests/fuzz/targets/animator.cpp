// Animator files.
#include "engine/anim/animator_controller.h"
#include "tests/fuzz/fuzz_target.h"

// Collected problems are dropped, so text that fails to parse passes too.
VB_FUZZ_TARGET(animator) {
  std::vector<std::string> problems;
  vb::AnimatorController::parseText(vb::fuzz::text(data, size), "animators/fuzz.json", problems);
}
