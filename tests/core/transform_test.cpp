/*
 * Checks how world and local placement convert into each other through parent objects, and how the
 * seeded random generator draws. Each transform test builds its own World, writes values on one
 * side and reads them on the other, against numbers that can be worked out by hand. The random
 * test needs no World: it runs generators side by side.
 */
#include <gtest/gtest.h>

#include "tests/core/fixtures.h"

namespace vb::test {
namespace {

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(TransformTest, WorldPositionThroughRotatedScaledParents) {
  World world;
  Object* parent = world.createObject("p");
  parent->transform().setLocalPosition({10, 0, 5});
  parent->transform().setLocalEulerAngles({0, 0, 90});
  parent->transform().setLocalScale(Vec3{2, 2, 1});
  Object* child = world.createObject("c", parent);
  child->transform().setLocalPosition({1, 0, 1});
  // Scale comes first, then rotation, then the parent's position: (1, 0, 1) becomes (2, 0, 1),
  // turns by 90 degrees to (0, 2, 1) and lands at (10, 2, 6).
  expectNear(child->transform().position(), {10, 2, 6});
  EXPECT_NEAR(child->transform().rotationZ(), 90, 1e-4);
  child->transform().setPosition({8, 0, 5});
  // The way back undoes the steps in reverse: (8, 0, 5) less the parent's position is (-2, 0, 0),
  // turned by -90 degrees (0, 2, 0), divided by the scale (0, 1, 0).
  expectNear(child->transform().localPosition(), {0, 1, 0});
  parent->transform().setLocalPosition({0, 0, 0});
  expectNear(child->transform().position(), {-2, 0, 0});  // children follow a moved parent
}

TEST(TransformTest, ZeroZScaleAndMirroringKeepTwoDimensionalMaths) {
  World world;
  Object* icon = world.createObject("icon");
  icon->transform().setLocalScale(Vec3{42.5f, 60.5f, 0});
  Object* child = world.createObject("c", icon);
  child->transform().setLocalPosition({1, 1, 3});
  expectNear(child->transform().position(), {42.5f, 60.5f, 0});
  child->transform().setPosition({85, 0, 0});
  // x is 85 / 42.5 = 2. A z scale of 0 cannot be divided out, so the local z keeps its earlier 3.
  expectNear(child->transform().localPosition(), {2, 0, 3});

  Object* mirrored = world.createObject("m");
  mirrored->transform().setLocalEulerAngles({0, 180, 0});
  Object* arm = world.createObject("arm", mirrored);
  arm->transform().setLocalPosition({1, 1, 0});
  expectNear(arm->transform().position(), {-1, 1, 0});
}

TEST(TransformTest, ReparentingKeepsWorldPlacement) {
  World world;
  Object* a = world.createObject("a");
  a->transform().setLocalPosition({5, 5, 0});
  a->transform().setLocalEulerAngles({0, 0, 30});
  Object* b = world.createObject("b");
  b->transform().setLocalPosition({6, 5, 0});
  b->setParent(a);
  expectNear(b->transform().position(), {6, 5, 0});
  // Parent a is turned by 30 degrees, so b's world angle stays 0 only if the reparenting also
  // compensates for rotation.
  EXPECT_NEAR(b->transform().rotationZ(), 0, 1e-3);
  b->setParent(nullptr, false);
  EXPECT_EQ(b->parent(), nullptr);
}

TEST(TransformTest, LocalAnglesReadBackInZeroTo360LikeWorldOnes) {
  World world;
  Object* parent = world.createObject("p");
  parent->transform().setLocalEulerAngles({0, 0, 350});
  Object* child = world.createObject("c", parent);
  child->transform().setLocalPosition({1, 0, 0});
  child->transform().setLocalEulerAngles({-30, 370, 725});
  expectNear(child->transform().localEulerAngles(), {330, 10, 5});
  // The expected z is the parent's 350 plus the child's wrapped 5.
  expectNear(child->transform().eulerAngles(), {330, 10, 355});
  expectNear(child->transform().localEulerAnglesUnwrapped(), {-30, 370, 725});
  // The pose is the one that was set, whichever way it reads.
  Object* same = world.createObject("same", parent);
  same->transform().setLocalPosition({1, 0, 0});
  same->transform().setLocalEulerAngles({330, 10, 5});
  expectNear(child->transform().transformPoint({1, 2, 0}), same->transform().transformPoint({1, 2, 0}));
  // Turning by reading and adding goes on past a full turn.
  for (int i = 0; i < 5; ++i) {
    Vec3 e = child->transform().localEulerAngles();
    child->transform().setLocalEulerAngles({e.x, e.y, e.z + 100});
  }
  // The reads wrap on the way: 5, 105, 205, 305, 45, then 145.
  EXPECT_NEAR(child->transform().localEulerAngles().z, 145, 1e-3);
}

TEST(RandomTest, BoundsAreIncludedAndTheSameSeedGivesTheSameDraws) {
  Random a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.rangeInt(1, 5);
    // Both generators must make the same calls in the same order, since each draw advances the
    // state.
    ASSERT_EQ(v, b.rangeInt(1, 5));
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 5);
    sawLow |= v == 1;
    sawHigh |= v == 5;
    float f = a.range(-1.0f, 1.0f);
    ASSERT_EQ(f, b.range(-1.0f, 1.0f));
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  Random c(43);
  EXPECT_NE(Random(42).next32(), c.next32());
}

}  // namespace
}  // namespace vb::test
