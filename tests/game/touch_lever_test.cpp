// LeverControl: the hinge motor runs while its side of the screen is held and
// stops on release; the flipper swings up and falls back; hiding puts it to rest.
#include <gtest/gtest.h>

#include "engine/physics/body2d.h"
#include "engine/physics/hinge_joint.h"
#include "game/input/lever_control.h"
#include "game/input/lever_push_source.h"
#include "tests/game/touch_fixture.h"

namespace vb::test {
namespace {

// Sets the push flags directly, with no fingers involved, and watches what the lever does to a
// simulated hinge. The flipper helper builds the body, collider, hinge and lever, then lets
// physics settle, so a test starts from the lower limit. From there a test changes the flags or
// the object's active state and checks the motor and the angle.
class LeverTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    push = world.createObject("Pinball")->addComponent<LeverPushSource>();
  }
  // A flipper on a hinge to the world, lying on its lower limit under gravity.
  LeverControl* flipper(bool left) {
    Object* o = world.createObject(left ? "LeftFlipper" : "RightFlipper");
    o->addComponent<Body2D>();
    o->addComponent<BoxCollider2D>()->size = {2, 0.3f};
    // Shifts the 2-wide box to span x 0 to 2 from the object's origin, so its weight is all on one
    // side and gravity swings it down to -30. Both sides use this same shape.
    o->getComponent<BoxCollider2D>()->offset = {1, 0};
    hinge = o->addComponent<HingeJoint2D>();
    hinge->useLimits = true;
    hinge->lowerAngle = -30;
    hinge->upperAngle = 30;
    hinge->motorSpeed = 720;
    hinge->maxMotorTorque = 1000;
    auto* lever = o->addComponent<LeverControl>();
    lever->IsLeft = left;
    lever->transformAleta = o;
    // Time to fall onto the lower limit before the test begins.
    seconds(0.5f);
    return lever;
  }
  LeverPushSource* push = nullptr;
  HingeJoint2D* hinge = nullptr;
};

struct PushCase {
  std::string name;
  bool isLeft, pushLeft, pushRight;
  bool motor;
};

class LeverPushTest : public LeverTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(LeverPushTest, MotorRunsOnlyWhileItsSideIsHeld) {
  const PushCase& c = GetParam();
  flipper(c.isLeft);
  // Without this start at the bottom, the cases that expect no movement would prove nothing.
  ASSERT_NEAR(hinge->jointAngle(), -30, 1);
  push->PushLeft = c.pushLeft;
  push->PushRigh = c.pushRight;
  seconds(0.5f);
  EXPECT_EQ(hinge->useMotor, c.motor);
  EXPECT_NEAR(hinge->jointAngle(), c.motor ? 30 : -30, 1);
  push->PushLeft = push->PushRigh = false;
  // Only gravity brings the flipper back over the 60 degrees, so it gets longer than the push did.
  seconds(1);
  EXPECT_FALSE(hinge->useMotor);
  EXPECT_NEAR(hinge->jointAngle(), -30, 1);
}

// The last two rows hold the opposite side, which must leave the motor off and the flipper down.
INSTANTIATE_TEST_SUITE_P(Sides, LeverPushTest,
                         ::testing::Values(PushCase{"LeftHeld", true, true, false, true},
                                           PushCase{"RightHeld", false, false, true, true},
                                           PushCase{"LeftLeverRightHeld", true, false, true, false},
                                           PushCase{"RightLeverLeftHeld", false, true, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LeverTest, HidingPutsTheFlipperAtRestAndShowingStartsWithTheMotorOff) {
  LeverControl* lever = flipper(true);
  push->PushLeft = true;
  seconds(0.3f);
  ASSERT_TRUE(hinge->useMotor);
  Object& o = lever->object();
  o.setActive(false);
  // No frame runs after hiding, so the pose must be reset within setActive itself.
  EXPECT_EQ(o.transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(o.transform().localEulerAngles(), (Vec3{0, 0, 0}));
  // Switched on by hand while hidden, so the false below can only come from showing the object.
  // PushLeft is still held, hence the check before another frame runs.
  hinge->useMotor = true;
  o.setActive(true);
  EXPECT_FALSE(hinge->useMotor);
}

TEST_F(LeverTest, WithoutAPushSourceTheMotorStaysOff) {
  // Removed, with a frame to let that take effect, before the lever exists, so the lever never has
  // a source to read.
  push->object().destroy();
  frame();
  flipper(true);
  EXPECT_FALSE(hinge->useMotor);
}

}  // namespace
}  // namespace vb::test
