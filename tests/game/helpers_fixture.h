#pragma once
// A world for the helper tests: tweens, 60 frames a second, a screen size, and
// a log catcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/tween/tween_system.h"
#include "tests/support/log_capture.h"

namespace vb::test {

inline constexpr float kHelperFrame = 1 / 60.0f;

using HelperLog = LogCapture;

class HelperTest : public ::testing::Test {
 protected:
  HelperTest() {
    world.addSystem<TweenSystem>();
    Screen::set(1080, 1920, 1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kHelperFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  World world;
};

}  // namespace vb::test
