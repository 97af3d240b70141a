/*
 * Converts points between screen pixels and world units, first through a camera tagged MainCamera
 * and then with none. Both cases fix the screen at 800x600, on which the expected numbers depend.
 */
#include "engine/input/screen_world.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/touch.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace vb::test {
namespace {

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(ScreenWorldTest, ThroughTheMainCameraBothWays) {
  Screen::set(800, 600, 1);
  World world;
  Object* eye = world.createObject("Main Camera");
  eye->setTag("MainCamera");
  eye->transform().setPosition({2, 1, -10});
  auto* camera = eye->addComponent<Camera>();
  camera->orthographicSize = 5;  // 600 px show 10 units: 60 px a unit

  expectNear(screenToWorld({400, 300}), {2, 1, -10});
  // 60 px right of the centre is one unit, 2 + 1 = 3; 300 px below it is five, 1 - 5 = -4. Depth
  // 10 from z -10 gives 0.
  expectNear(screenToWorld({460, 0}, 10), {3, -4, 0});
  expectNear(worldToScreen({3, -4, 0}), {460, 0, 10});
  Touch t;
  t.position = {340, 360};
  EXPECT_NEAR(worldPosition(t).x, 1, 1e-4);
  EXPECT_NEAR(worldPosition(t).y, 2, 1e-4);
}

TEST(ScreenWorldTest, WithoutAMainCameraWarnsOnce) {
  Screen::set(800, 600, 1);
  World world;
  int warnings = 0;
  auto old = Log::setSink([&](LogLevel l, std::string_view) { warnings += l == LogLevel::Warning; });
  // Without a camera the numbers pass through unchanged, and two calls share one warning.
  expectNear(screenToWorld({10, 20}), {10, 20, 0});
  expectNear(worldToScreen({1, 2, 3}), {1, 2, 3});
  Log::setSink(old);
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace vb::test
