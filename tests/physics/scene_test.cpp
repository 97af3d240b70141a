/*
 * Checks that 2D physics components work in a stepped world, whether they come from scene text or
 * from a copied object. The fixture registers the component types before each test, and its load()
 * turns JSON into objects that the world owns. The first test compares the parsed components with
 * the text, then steps the world to see the joints act on the bodies. The second drops a ball and
 * its copy to show that the copy has a body and a collider of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/register.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_file.h"
#include "tests/physics/fixtures.h"

namespace vb::test {
namespace {

class PhysicsSceneTest : public PhysicsTest {
 protected:
  void SetUp() override { registerPhysicsComponents(); }
  // Each root is moved into the world, so the returned pointers own nothing. They keep the order
  // of the roots read, which the tests index by.
  std::vector<Object*> load(const std::string& text, LoadReport& report) {
    auto roots = readSceneText(world, "scenes/physics.json", text, report);
    std::vector<Object*> out;
    for (auto& r : roots) out.push_back(world.adopt(std::move(r), nullptr, world.activeSceneId()));
    return out;
  }
};

TEST_F(PhysicsSceneTest, BodiesCollidersAndJointsComeFromSceneData) {
  std::vector<std::string> errors;
  auto previous = Log::setSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  LoadReport report;
  auto roots = load(R"({ "objects": [
    { "name": "Base", "id": "base", "position": [0, 0],
      "components": [ { "type": "Body2D", "bodyType": "Kinematic" },
                      { "type": "BoxCollider2D", "size": [2, 1], "friction": 0.1 } ] },
    { "name": "Block", "position": [0, 1],
      "components": [ { "type": "Body2D", "mass": 2, "freezeRotation": true },
                      { "type": "PolygonCollider2D", "points": [[-0.5, -0.5], [0.5, -0.5], [0, 0.5]] },
                      { "type": "FixedJoint2D", "connectedBody": "#base" } ] },
    { "name": "Flipper", "position": [5, 0],
      "components": [ { "type": "Body2D", "bodyType": "Flying" },
                      { "type": "HingeJoint2D", "useMotor": true, "motorSpeed": -90, "useLimits": true,
                        "lowerAngle": -20, "upperAngle": 20 },
                      { "type": "CircleCollider2D", "radius": 0.25, "isTrigger": true, "bounciness": 0.8 } ] }
  ] })",
                    report);
  // Restored before the first ASSERT, which leaves the test on failure and would otherwise keep a
  // sink that writes to a destroyed vector.
  Log::setSink(previous);
  ASSERT_EQ(roots.size(), 3u);
  // "Flying" is the one bad value in the text: it is reported, yet the Flipper still loads as the
  // third root.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Flipper"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("bodyType"), std::string::npos) << errors[0];

  auto* base = roots[0]->getComponent<Body2D>();
  auto* block = roots[1]->getComponent<Body2D>();
  EXPECT_EQ(base->bodyType, BodyType::Kinematic);
  EXPECT_NEAR(block->currentMass(), 2, 1e-5);
  EXPECT_EQ(roots[1]->getComponent<FixedJoint2D>()->connectedBody.get(), base);
  // The point is 0.2 above the block's centre, inside the triangle whose tip is at y 1.5, and
  // above the base box, which ends at 0.5.
  EXPECT_EQ(Physics2D::overlapPoint({0, 1.2f}), roots[1]->getComponent<PolygonCollider2D>());
  auto* hinge = roots[2]->getComponent<HingeJoint2D>();
  EXPECT_TRUE(hinge->useMotor);
  EXPECT_FLOAT_EQ(roots[2]->getComponent<CircleCollider2D>()->bounciness, 0.8f);

  base->setVelocity({1, 0});
  step(10);
  // Ten steps at speed 1 cover 0.2, so a step lasts 0.02 s.
  EXPECT_NEAR(block->position().x, 0.2f, 0.01) << "the fixed joint carries the block along";
  EXPECT_NEAR(hinge->jointAngle(), -18, 0.5) << "the motor turns at 90 degrees a second";
  step(15);
  // After 25 steps, or 0.5 s, the motor alone would have reached -45.
  EXPECT_NEAR(hinge->jointAngle(), -20, 0.5) << "up to its limit";
}

TEST_F(PhysicsSceneTest, ACopyIsItsOwnBodyAndCollider) {
  physics->setGravity({0, -10});
  Object* ball = dynamicAt("ball", {0, 3});
  circle(ball, 0.5f);
  Object* floor = staticAt("floor", {0, -0.5f});
  box(floor, {20, 1});
  Object* copy = instantiate(*ball, Vec3{4, 3, 0}, 0);
  auto* copyCollider = copy->getComponent<Collider>();
  EXPECT_NE(copyCollider, ball->getComponent<Collider>());
  EXPECT_GT(copyCollider->id(), ball->getComponent<Collider>()->id());
  step(100);
  // The floor's top is at -0.5 + 0.5 = 0, so a ball of radius 0.5 comes to rest with its centre at
  // 0.5.
  EXPECT_NEAR(copy->getComponent<Body2D>()->position().y, 0.5f, 0.03) << "it fell onto the floor too";
  EXPECT_NEAR(copy->transform().position().x, 4, 1e-3);
  EXPECT_EQ(copyCollider->attachedBody(), copy->getComponent<Body2D>());
}

}  // namespace
}  // namespace vb::test
