#pragma once
// A world with a tween system and one object, stepped at 60 frames a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "tests/support/log_capture.h"

namespace vb::test {

// A component with a colour of its own, standing in for a renderer.
class Tinted : public Component {
  VB_COMPONENT(Tinted, Component)
 public:
  Color color = Color::white();
};

inline constexpr float kFrame = 1 / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.addSystem<TweenSystem>();
    object = world.createObject("box");
  }
  Transform& t() { return object->transform(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  // Callbacks write here, in order.
  std::vector<std::string> journal;
  auto note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
  int count(const std::string& what) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), what));
  }

  World world;
  Object* object = nullptr;
};

}  // namespace vb::test
