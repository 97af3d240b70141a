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

namespace vb::test {

inline constexpr float kHelperFrame = 1 / 60.0f;

// Warning and error lines written while it lives.
class HelperLog {
 public:
  HelperLog() {
    old_ = Log::setSink([this](LogLevel level, std::string_view text) {
      if (level != LogLevel::Info) lines.emplace_back(text);
    });
  }
  ~HelperLog() { Log::setSink(old_); }
  bool has(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  Log::Sink old_;
};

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
