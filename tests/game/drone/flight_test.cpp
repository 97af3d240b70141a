// The drone's flight: held arrows move it at their speed and it leans into
// sideways travel (two opposite arrows cancel out and keep it upright), it stays
// inside its corners while the camera target stops at its limits, a bump plays
// "hit" and a toy's sound, and the camera follows it exactly.
#include <cmath>

#include "tests/game/drone/fixture.h"

namespace vb::test {
namespace {

TEST_F(DroneTest, HeldArrowsMoveItAtTheirSpeedAndItLeansIntoSidewaysTravel) {
  struct Case {
    const char* name;
    bool up, down, left, right;
    float vx, vy, lean;
  };
  const float sx = drone->xVelocity, sy = drone->yVelocity;
  for (Case c :
       {Case{"right", false, false, false, true, sx, 0, -20}, Case{"left", false, false, true, false, -sx, 0, 20},
        Case{"up", true, false, false, false, 0, sy, 0}, Case{"down", false, true, false, false, 0, -sy, 0},
        Case{"left and right", false, false, true, true, 0, 0, 0},
        Case{"up and down", true, true, false, false, 0, 0, 0},
        Case{"up and right", true, false, false, true, sx, sy, -20}}) {
    leave();
    enter();
    frames(2);
    if (c.up) hold(drone->upButton);
    if (c.down) hold(drone->downButton);
    if (c.left) hold(drone->leftButton);
    if (c.right) hold(drone->rightButton);
    frames(3);
    const Vec3 from = dronePosition();
    seconds(0.5f);
    const Vec3 to = dronePosition();
    EXPECT_NEAR((to.x - from.x) / 0.5f, c.vx, 0.15f) << c.name;
    EXPECT_NEAR((to.y - from.y) / 0.5f, c.vy, 0.15f) << c.name;
    seconds(0.3f);
    // A 0.3 s turn started again every frame closes in on the lean.
    EXPECT_NEAR(droneAngle(), c.lean, 0.5f) << c.name;
    EXPECT_FLOAT_EQ(drone->myAudio->pitch, c.vx != 0 || c.vy != 0 ? 1.2f : 1.0f) << c.name;
    letGoAll();
    seconds(0.8f);
    EXPECT_NEAR(droneAngle(), 0, 0.5f) << c.name << ": upright again";
    EXPECT_NEAR(drone->dron->velocity().x, 0, 0.001f) << c.name << ": stops when let go";
  }
}

TEST_F(DroneTest, ItStaysInsideItsCornersAndTheCameraTargetStopsAtItsLimits) {
  const Vec3 a = drone->dronVertexA->transform().position(), b = drone->dronVertexB->transform().position();
  const float xMax = drone->targetXMax->transform().position().x, xMin = drone->targetXMin->transform().position().x;
  hold(drone->rightButton);
  hold(drone->upButton);
  bool passedLimit = false;
  for (int i = 0; i < 60 * 8; ++i) {
    frames(1);
    EXPECT_LE(dronePosition().x, b.x + 0.1f);
    EXPECT_LE(dronePosition().y, a.y + 0.1f);
    EXPECT_LE(targetX(), xMax + 1e-4f);
    if (dronePosition().x > xMax + 1) {
      passedLimit = true;
      EXPECT_FLOAT_EQ(targetX(), xMax) << "the drone flies on, the target stays";
    }
  }
  EXPECT_TRUE(passedLimit);
  EXPECT_NEAR(dronePosition().x, b.x, 0.15f);
  EXPECT_NEAR(dronePosition().y, a.y, 0.15f);
  // The camera sits on the target (no smoothing, no look-ahead).
  EXPECT_NEAR(camera->transform().position().x, xMax, 0.01f);
  EXPECT_NEAR(camera->transform().position().z, -10, 0.01f);

  letGoAll();
  hold(drone->leftButton);
  seconds(8);
  letGoAll();
  hold(drone->downButton);
  seconds(3);
  EXPECT_NEAR(dronePosition().x, a.x, 0.15f);
  EXPECT_NEAR(dronePosition().y, b.y, 0.15f);
  EXPECT_FLOAT_EQ(targetX(), xMin);
}

TEST_F(DroneTest, ABumpPlaysHitAndAToysSoundThenIdle) {
  auto* skeleton = drone->dron->object().getComponent<SkeletonAnimation>();
  AudioSource* bump = drone->dron->object().getComponent<Dron>()->myAudio.get();
  EXPECT_EQ(skeleton->currentAnimation(0), "idle");
  // Straight down onto the stack of blocks under the drone's start.
  hold(drone->downButton);
  bool hit = false, sounded = false;
  for (int i = 0; i < 60 * 2 && !(hit && sounded); ++i) {
    frames(1);
    hit = hit || skeleton->currentAnimation(0) == "hit";
    sounded = sounded || bump->isPlaying();
  }
  EXPECT_TRUE(hit);
  EXPECT_TRUE(sounded) << "a toy's bump";
  letGoAll();
  hold(drone->upButton);
  seconds(1);
  EXPECT_EQ(skeleton->currentAnimation(0), "idle") << "after letting go of what it touched";
}

}  // namespace
}  // namespace vb::test
