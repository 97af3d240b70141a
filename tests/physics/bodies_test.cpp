/*
 * Drives a 2D physics world step by step and checks how bodies and colliders answer to forces,
 * teleports, frozen axes, bad numbers, reparenting, scaling and hiding. A typical case builds
 * objects with the fixture's helpers, writes to a body or its transform, runs steps and reads the
 * result back. Some writes show at once and others wait for the next step, so the place of each
 * step() call is part of what is tested. The closing test builds worlds of its own and compares
 * two equal runs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/physics/physics2d.h"
#include "tests/physics/fixtures.h"

namespace vb::test {
namespace {

using Lines = std::vector<std::string>;

class BodiesTest : public PhysicsTest {
 protected:
  Body2D* ball(Vec2 at = {}) {
    Object* o = dynamicAt("ball", at);
    circle(o, 0.5f);
    return o->getComponent<Body2D>();
  }
};

TEST_F(BodiesTest, AForceActsOnTheNextStepOnlyAndAnImpulseAtOnce) {
  Body2D* b = ball();
  b->mass = 2;
  b->addForce({100, 0});
  EXPECT_EQ(b->velocity(), Vec2(0, 0)) << "a force waits for the step";
  // One frame of two steps: the force acts on the first step only.
  world.runFrame(2 * kStep);
  // 100 / 2 * 0.02 = 1. Had the force acted on both steps, this would read 2; the further step
  // below shows that nothing of it is left.
  EXPECT_NEAR(b->velocity().x, 100 / 2.0f * kStep, 1e-5);
  world.runFrame(kStep);
  EXPECT_NEAR(b->velocity().x, 1.0f, 1e-5);

  b->addForce({0, 4}, ForceMode::Impulse);
  EXPECT_NEAR(b->velocity().y, 2, 1e-5) << "an impulse changes the velocity at once, by J / m";
  EXPECT_NEAR(b->currentMass(), 2, 1e-5);
}

TEST_F(BodiesTest, SpinIsInDegreesPerSecondAndRotationIsNotWrapped) {
  Body2D* b = ball();
  // With damping the spin would fade and the angle fall short of 360 * 75 * 0.02 = 540 degrees.
  b->angularDamping = 0;
  b->setAngularVelocity(360);
  EXPECT_NEAR(b->angularVelocity(), 360, 1e-3);
  step(75);  // a turn and a half
  EXPECT_NEAR(b->rotation(), 540, 0.05);
  EXPECT_NEAR(b->transform().rotationZ(), 180, 0.05) << "the transform reads back in [0, 360)";
  b->setRotation(370);
  EXPECT_NEAR(b->rotation(), 370, 1e-4);
  EXPECT_NEAR(b->transform().rotationZ(), 10, 1e-3);
}

TEST_F(BodiesTest, TransformWritesAreTeleportsAndKinematicBodiesFollowTheirTransform) {
  Body2D* b = ball();
  b->setVelocity({1, 0});
  b->transform().setPosition({5, 5, 3});
  EXPECT_EQ(b->position(), Vec2(5, 5));
  EXPECT_EQ(b->velocity(), Vec2(1, 0)) << "a teleport keeps the velocity";
  step();
  // One step at speed 1 adds 0.02 to the x that was written.
  EXPECT_NEAR(b->transform().position().x, 5.02f, 1e-5);
  EXPECT_EQ(b->transform().position().z, 3) << "z is the object's own";

  BodyType kinematic = BodyType::Kinematic;
  Object* tool = make("tool", {0, 0}, &kinematic);
  box(tool);
  tool->transform().setPosition({-4, 1, 0});
  tool->transform().setLocalEulerAngles({0, 0, 90});
  // No step runs between the transform writes and this query, so the query itself has to take them
  // into account.
  EXPECT_EQ(Physics2D::overlapPoint({-4, 1.4f}), tool->getComponent<Collider>()) << "queries see the move at once";
  step();
  EXPECT_EQ(tool->getComponent<Body2D>()->position(), Vec2(-4, 1));
  EXPECT_NEAR(tool->getComponent<Body2D>()->rotation(), 90, 1e-4);
}

TEST_F(BodiesTest, MovePositionGetsThereInOneStepAndLeavesTheVelocityAsItWas) {
  physics->setGravity({0, -9.81f});
  // Box2D alone carries a body at most 2 units in a step; a farther target is reached all the same.
  for (Vec2 target : {Vec2{1, 0.5f}, Vec2{12, -6}}) {
    for (BodyType type : {BodyType::Kinematic, BodyType::Dynamic}) {
      SCOPED_TRACE(std::string(type == BodyType::Kinematic ? "kinematic" : "dynamic") + " to x " +
                   std::to_string(target.x));
      Object* o = make("mover", {0, 0}, &type);
      circle(o, 0.25f);
      auto* b = o->getComponent<Body2D>();
      // Gravity and damping would both pull a dynamic body off its target; the move has to land
      // exactly in spite of them.
      b->linearDamping = 2;
      b->movePosition(target);
      b->moveRotation(45);
      EXPECT_EQ(b->position(), Vec2(0, 0)) << "nothing happens before the step";
      step();
      EXPECT_NEAR(b->position().x, target.x, 1e-4);
      EXPECT_NEAR(b->position().y, target.y, 1e-4);
      EXPECT_NEAR(b->rotation(), 45, 1e-3);
      // Covering 12 units in one 0.02 s step takes a speed of 600. If that stayed on the body, it
      // would fly on after arriving.
      EXPECT_NEAR(b->velocity().x, 0, 1e-4);
      EXPECT_NEAR(b->angularVelocity(), 0, 1e-3);
      o->destroy();
      // destroy() is deferred. Without the flush, this mover would still sit on the target when
      // the next one arrives there.
      world.flushDestroys();
    }
  }
}

TEST_F(BodiesTest, FreezeConstraintsHoldAgainstGravityAndPushes) {
  physics->setGravity({0, -10});
  Body2D* fixedY = ball({0, 0});
  fixedY->freezePositionY = true;
  fixedY->setVelocity({1, -5});
  Body2D* fixedAll = ball({5, 0});
  fixedAll->freezePositionX = fixedAll->freezePositionY = true;
  fixedAll->freezeRotation = true;
  fixedAll->setAngularVelocity(90);
  // The radii add up to 1 but the centres are 0.9 apart, so the pusher overlaps the frozen ball
  // from the start and moves further into it.
  Body2D* pusher = ball({5.9f, 0});
  pusher->setVelocity({-3, 0});
  step(10);
  EXPECT_FLOAT_EQ(fixedY->position().y, 0);
  // Ten steps at speed 1 cover about 0.2. The -5 given to y is lost to the freeze.
  EXPECT_GT(fixedY->position().x, 0.1f) << "x still moves";
  EXPECT_FLOAT_EQ(fixedAll->position().x, 5);
  EXPECT_FLOAT_EQ(fixedAll->position().y, 0);
  EXPECT_FLOAT_EQ(fixedAll->rotation(), 0);
  // The flags are plain fields that can change between steps. Five steps at gravity 10 drop the
  // ball by about 0.06.
  fixedY->freezePositionY = false;
  step(5);
  EXPECT_LT(fixedY->position().y, -0.01f) << "free again, it falls";
}

TEST_F(BodiesTest, GravityAndGravityScale) {
  // The fixture starts without gravity, so other cases can expect exact velocities unless they set
  // it.
  EXPECT_EQ(Physics2D::gravity(), Vec2(0, 0));
  Physics2D::setGravity({0, -10});
  EXPECT_EQ(physics->gravity(), Vec2(0, -10));
  Body2D* heavy = ball({0, 0});
  heavy->gravityScale = 4;
  Body2D* floating = ball({5, 0});
  floating->gravityScale = 0;
  step(5);
  // -10 * 4 * 5 * 0.02 = -4.
  EXPECT_NEAR(heavy->velocity().y, -10 * 4 * 5 * kStep, 1e-3);
  EXPECT_EQ(floating->velocity().y, 0);
}

TEST_F(BodiesTest, BadNumbersAreRefusedWithAWarningNamingTheObject) {
  Lines warnings;
  auto previous = Log::setSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  Body2D* b = ball({1, 2});
  b->setVelocity({1, 0});
  const float nan = std::nanf("");
  const float inf = INFINITY;
  // Each of the five calls on the body and the transform write gives one warning, six in all;
  // movePosition() gives one even with both numbers bad.
  b->addForce({nan, 0});
  b->addForce({0, inf}, ForceMode::Impulse);
  b->setVelocity({inf, 0});
  b->setAngularVelocity(nan);
  b->movePosition({nan, nan});
  b->transform().setPosition({nan, 0, 0});
  step();
  // A good position after a bad one is taken as usual: 2 plus one step at the kept speed of 1 is
  // 2.02.
  b->transform().setPosition({2, 2, 0});
  step();
  EXPECT_EQ(warnings.size(), 6u);
  for (const auto& w : warnings) EXPECT_NE(w.find("'ball'"), std::string::npos) << w;
  // Gravity belongs to the world, not to an object, so it comes after the loop that looks for
  // 'ball' in each warning.
  Physics2D::setGravity({0, nan});
  Log::setSink(previous);
  EXPECT_EQ(warnings.size(), 7u);

  EXPECT_NEAR(b->velocity().x, 1, 1e-6) << "the world goes on with the last good values";
  EXPECT_TRUE(isFinite(b->position()));
  EXPECT_NEAR(b->position().x, 2.02f, 1e-5);
  EXPECT_EQ(Physics2D::gravity(), Vec2(0, 0));
}

TEST_F(BodiesTest, AColliderFollowsTheBodiesThatComeAndGoAboveIt) {
  // This body gets no collider here, so the queries at the origin can find only the child's box.
  Object* other = dynamicAt("other", {0, 0});
  Object* holder = world.createObject("holder");
  Object* child = world.createObject("child", holder);
  BoxCollider2D* c = box(child);
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), c);
  // A collider with no body on its object or above it is still in the world, as a static one.
  EXPECT_EQ(c->attachedBody(), nullptr);

  auto* body = holder->addComponent<Body2D>();
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), c);
  EXPECT_EQ(c->attachedBody(), body) << "a body added above takes the collider";

  child->setParent(other);
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), c);
  EXPECT_EQ(c->attachedBody(), other->getComponent<Body2D>()) << "moved under another body";

  other->getComponent<Body2D>()->destroy();
  // The body goes at the flush, and its collider has to survive it: the box belongs to the child,
  // not to the body.
  world.flushDestroys();
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), c);
  EXPECT_EQ(c->attachedBody(), nullptr) << "its body gone, the collider is static";
}

TEST_F(BodiesTest, AChangeOfWorldScaleRebuildsTheShape) {
  Object* o = dynamicAt("jelly", {0, 0});
  auto* c = circle(o, 0.5f, true);
  // 0.8 lies outside radius 0.5 but inside the radius of 1 that scale 2 gives.
  EXPECT_EQ(Physics2D::overlapPoint({0.8f, 0}), nullptr);
  o->transform().setLocalScale(2);
  EXPECT_EQ(Physics2D::overlapPoint({0.8f, 0}), c);
  EXPECT_FLOAT_EQ(c->worldRadius(), 1);
  // Through a parent, and down to nothing (a tween from 0): no fixture, no warning.
  Object* parent = world.createObject("parent");
  o->setParent(parent);
  Lines warnings;
  auto previous = Log::setSink([&](LogLevel, std::string_view text) { warnings.emplace_back(text); });
  parent->transform().setLocalScale(0);
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
  EXPECT_FALSE(c->isInPhysics());
  // Scales multiply: 2 * 0.5 = 1 brings the radius back to 0.5, so 0.4 hits and 0.6 misses. It
  // also shows that a shape removed at scale 0 returns.
  parent->transform().setLocalScale(0.5f);
  EXPECT_EQ(Physics2D::overlapPoint({0.4f, 0}), c);
  EXPECT_EQ(Physics2D::overlapPoint({0.6f, 0}), nullptr);
  Log::setSink(previous);
  EXPECT_TRUE(warnings.empty());

  // A trigger that grows over something starts touching it at the next step.
  Object* other = staticAt("other", {1.5f, 0});
  // The box spans x from 1.4 to 1.6, out of reach of radius 0.5. Parent scale 1.5 makes the radius
  // 0.5 * 2 * 1.5 = 1.5, which touches it.
  box(other, {0.2f, 0.2f});
  logOn(other, "other");
  step();
  EXPECT_TRUE(lines.empty());
  parent->transform().setLocalScale(1.5f);
  step();
  EXPECT_EQ(lines, (Lines{"other:triggerEnter:jelly"}));
}

TEST_F(BodiesTest, AHiddenBodyStopsButKeepsItsVelocity) {
  Body2D* b = ball();
  b->setVelocity({2, 0});
  b->object().setActive(false);
  step(5);
  EXPECT_EQ(b->object().transform().position().x, 0);
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
  EXPECT_EQ(b->velocity(), Vec2(2, 0));
  b->setVelocity({3, 0});  // set while hidden: holds once shown
  b->object().setActive(true);
  step();
  // 3 * 0.02 = 0.06: the steps spent hidden aren't made up for.
  EXPECT_NEAR(b->position().x, 0.06f, 1e-5);
}

// 500 bodies falling into a box for 10 simulated seconds: the same positions bit for bit.
std::vector<float> pile(std::uint64_t seed) {
  // Each call has its own World, so nothing but the seed can differ between runs.
  World world;
  world.random().setSeed(seed);
  PhysicsSystem::of(world).setGravity({0, -9.81f});
  // Walls get a collider but no body, which makes them static. They form a floor and two sides
  // with no lid, as bodies start as high as y 25.
  auto wall = [&](Vec2 at, Vec2 size) {
    Object* o = world.createObject("wall");
    o->transform().setPosition({at.x, at.y, 0});
    o->addComponent<BoxCollider2D>()->size = size;
  };
  wall({0, -10}, {20, 1});
  wall({-10, 0}, {1, 20});
  wall({10, 0}, {1, 20});
  std::vector<Body2D*> bodies;
  for (int i = 0; i < 500; ++i) {
    Object* o = world.createObject("b");
    o->transform().setPosition({world.random().range(-9, 9), world.random().range(-9, 25), 0});
    auto* b = o->addComponent<Body2D>();
    // Circles and boxes alternate. The draws come from one random stream, so adding or moving one
    // changes every body after it.
    if (i % 2)
      o->addComponent<CircleCollider2D>()->radius = world.random().range(0.1f, 0.3f);
    else
      o->addComponent<BoxCollider2D>()->size = {world.random().range(0.2f, 0.5f), 0.3f};
    b->setVelocity({world.random().range(-2, 2), 0});
    bodies.push_back(b);
  }
  // One step a frame, 500 * 0.02 = 10 seconds.
  for (int f = 0; f < 500; ++f) world.runFrame(kStep);
  std::vector<float> out;
  for (Body2D* b : bodies) {
    out.push_back(b->position().x);
    out.push_back(b->position().y);
    out.push_back(b->rotation());
  }
  return out;
}

TEST(PhysicsDeterminism, FiveHundredBodiesOverTenSecondsRepeatBitForBit) {
  std::vector<float> a = pile(7), b = pile(7);
  // memcmp below reads a.size() floats from both vectors, so unequal sizes must stop the test
  // here.
  ASSERT_EQ(a.size(), b.size());
  // Bytes are stricter than ==, which would let 0 and -0 pass as equal.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  // Without this, a pile that ignored its seed would pass the check above.
  std::vector<float> c = pile(8);
  EXPECT_NE(std::memcmp(a.data(), c.data(), a.size() * sizeof(float)), 0) << "the seed matters";
}

}  // namespace
}  // namespace vb::test
