/*
 * Checks the physics debug lines first as data and then as drawn by a headless renderer. The first
 * case reads the list by position, so it relies on the order in which the scene was built. The
 * second uses a world of its own and compares triangle counts before, during and after the overlay
 * is on.
 */
#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "tests/physics/fixtures.h"

namespace vb::test {
namespace {

class DebugOverlayTest : public PhysicsTest {};

TEST_F(DebugOverlayTest, LinesForEveryColliderTriggerAndJoint) {
  Object* wall = staticAt("wall", {0, 0});
  box(wall, {2, 1});
  Object* zone = staticAt("zone", {3, 0});
  circle(zone, 0.5f, true);
  Object* flipper = dynamicAt("flipper", {6, 0});
  box(flipper);
  flipper->addComponent<HingeJoint2D>();
  step();

  std::vector<DebugLine> lines = physics->debugLines();
  auto count = [&](Color c) {
    return std::count_if(lines.begin(), lines.end(), [&](const DebugLine& l) { return l.color == c; });
  };
  // This makes 32 lines. Asserted because the indexes below depend on it: the wall takes 0 to 3,
  // so entry 4 is the circle's first.
  ASSERT_EQ(lines.size(), 4u + 21u + 4u + 3u) << "box, circle (and its spoke), box, joint";
  const Color trigger = lines[4].color;
  EXPECT_EQ(count(trigger), 21) << "the trigger has its own colour";
  EXPECT_NEAR(lines[0].a.y, -0.5f, 0.02) << "in world units, where the wall is";
  EXPECT_NE(lines.back().color, trigger);
}

TEST_F(DebugOverlayTest, AKeyTogglesTheOverlayDrawnByTheRenderSystem) {
  World w;
  auto* render = w.addSystem<RenderSystem>(RenderSystem::createHeadless(64, 64, true));
  PhysicsSystem& p = PhysicsSystem::of(w);
  bool pressed = false;
  p.showDebugOverlayIn(*render, [&] { return pressed; });
  Object* cam = w.createObject("cam");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<Camera>();
  w.createObject("wall")->addComponent<BoxCollider2D>();

  w.runFrame(kStep);
  int plain = render->stats().triangles;
  pressed = true;
  w.runFrame(kStep);  // switched on at the end of this frame's drawing
  pressed = false;
  // The key press shows one frame late, so the count is read after this further frame, with the
  // key already released.
  w.runFrame(kStep);
  EXPECT_TRUE(p.debugDraw());
  EXPECT_EQ(render->stats().triangles, plain + 4 * 2) << "a box outline: four quads";
  pressed = true;
  w.runFrame(kStep);
  pressed = false;
  w.runFrame(kStep);
  EXPECT_EQ(render->stats().triangles, plain);
}

}  // namespace
}  // namespace vb::test
