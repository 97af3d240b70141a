/*
 * Runs scenes with hinge, fixed, distance and spring joints for a set number of 0.02 second steps
 * and checks where the bodies end up. Settings change between steps, and each phase starts from
 * the pose the last one left, so the phases cannot be reordered.
 */
#include <gtest/gtest.h>

#include "engine/physics/distance_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/spring_joint.h"
#include "tests/physics/fixtures.h"

namespace vb::test {
namespace {

class JointsTest : public PhysicsTest {};

TEST_F(JointsTest, AFlipperHingeSwingsToItsLimitWithTheMotorAndFallsBackWithout) {
  physics->setGravity({0, -10});
  Object* flipper = dynamicAt("flipper", {0, 0});
  // The offset puts the box from x = 0 to 2, so the object's origin, where the hinge holds, is at
  // one end and gravity swings the other end down.
  box(flipper, {2, 0.3f})->offset = {1, 0};
  auto* hinge = flipper->addComponent<HingeJoint2D>();
  hinge->useLimits = true;
  hinge->lowerAngle = -30;
  hinge->upperAngle = 30;
  hinge->motorSpeed = 720;
  hinge->maxMotorTorque = 1000;
  auto* body = flipper->getComponent<Body2D>();

  step(25);
  EXPECT_NEAR(hinge->jointAngle(), -30, 1) << "gravity lays it on the lower limit";
  EXPECT_NEAR(body->position().x, 0, 1e-3) << "the hinge holds it to the world";

  hinge->useMotor = true;
  step(25);
  EXPECT_NEAR(hinge->jointAngle(), 30, 1);
  EXPECT_NEAR(body->rotation(), 30, 1);

  hinge->useMotor = false;
  step(50);
  EXPECT_NEAR(hinge->jointAngle(), -30, 1);
}

TEST_F(JointsTest, AFixedJointFollowsItsConnectedBodyAndLetsGoWhenConnectedToItself) {
  BodyType kinematic = BodyType::Kinematic;
  Object* below = make("below", {0, 0}, &kinematic);
  box(below);
  Object* top = dynamicAt("top", {0, 1});
  box(top);
  auto* joint = top->addComponent<FixedJoint2D>();
  auto* topBody = top->getComponent<Body2D>();
  auto* belowBody = below->getComponent<Body2D>();
  joint->setConnectedBody(topBody);
  EXPECT_FALSE(joint->isActive()) << "joined to its own body: free";

  joint->setConnectedBody(belowBody);
  EXPECT_TRUE(joint->isActive());
  // 2 units a second over 25 steps of 0.02 make the 1 unit expected below.
  belowBody->setVelocity({2, 0});
  step(25);
  EXPECT_NEAR(belowBody->position().x, 1, 1e-4);
  EXPECT_NEAR(topBody->position().x, 1, 0.01) << "carried along";
  EXPECT_NEAR(topBody->position().y, 1, 0.01);

  joint->setConnectedBody(topBody);
  EXPECT_FALSE(joint->isActive());
  belowBody->setVelocity({-2, 0});
  topBody->setVelocity({0, 0});
  // In 0.2 seconds the lower body moves 0.4 away, so a top body that is really free falls more
  // than 0.3 behind.
  step(10);
  EXPECT_GT(topBody->position().x - belowBody->position().x, 0.3f);

  joint->setConnectedBody(nullptr);
  EXPECT_TRUE(joint->isActive()) << "none: tied to the world";
  Vec2 held = topBody->position();
  // Unheld, the body would travel 0.6 along each axis in these ten steps.
  topBody->setVelocity({3, 3});
  step(10);
  EXPECT_NEAR(Vec2::distance(topBody->position(), held), 0, 0.01);

  below->setActive(false);
  joint->setConnectedBody(belowBody);
  step();
  EXPECT_FALSE(joint->isActive()) << "a hidden body holds nothing";
  below->setActive(true);
  // The joint comes back by itself once the connected body is shown and a step has run; it is not
  // connected again.
  step();
  EXPECT_TRUE(joint->isActive());
}

TEST_F(JointsTest, DistanceAndSpringJoints) {
  physics->setGravity({0, -10});
  Object* anchor = staticAt("anchor", {0, 0});
  BodyType st = BodyType::Static;
  // staticAt adds no body, and the rod needs one to connect to.
  anchor->addComponent<Body2D>()->bodyType = st;
  Object* lamp = dynamicAt("lamp", {2, 0});
  circle(lamp, 0.2f);
  auto* rod = lamp->addComponent<DistanceJoint2D>();
  rod->connectedBody = anchor->getComponent<Body2D>();
  step(100);
  auto* lampBody = lamp->getComponent<Body2D>();
  EXPECT_NEAR(rod->distance, 2, 1e-4) << "taken from where the anchors were";
  EXPECT_NEAR(Vec2::distance(lampBody->position(), {0, 0}), 2, 0.02);
  EXPECT_LT(lampBody->position().y, -0.5f) << "it swung down";

  rod->setEnabled(false);
  Object* weight = dynamicAt("weight", {5, -1});
  circle(weight, 0.2f);
  auto* spring = weight->addComponent<SpringJoint2D>();
  // Switched off so that the length set below stands instead of being measured from the starting
  // positions, as the rod's was.
  spring->autoConfigureDistance = false;
  spring->distance = 1;
  spring->frequency = 2;
  spring->dampingRatio = 1;
  spring->connectedAnchor = {5, 0};
  spring->autoConfigureConnectedAnchor = false;
  step(150);
  auto* wb = weight->getComponent<Body2D>();
  // At rest the spring stretches past its length by m g / k, with k = m (2 pi f)^2.
  float sag = 10 / ((2 * kPi * 2) * (2 * kPi * 2));
  // (4 pi)^2 is about 157.9, so the sag is 10 / 157.9 = 0.063 and the weight rests near y =
  // -1.063.
  EXPECT_NEAR(wb->position().y, -1 - sag, 0.02);
}

}  // namespace
}  // namespace vb::test
