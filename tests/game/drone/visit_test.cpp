// The drone's visits: a second visit finds the drone, the lamp and every toy
// back at their places; Exit leaves the camera follower where it was, switched
// off, with look-ahead 1.5, return speed 0.5 and threshold 0.1; leaving in the
// middle of the exit fade (the Back key) leaves no fade on screen; knocked toys
// go back to their places by themselves.
#include "tests/game/drone/fixture.h"

namespace vb::test {
namespace {

TEST_F(DroneTest, ASecondVisitPutsTheDroneTheLampAndTheToysBack) {
  std::vector<Vec3> starts;
  for (const auto& toy : drone->elements) starts.push_back(toy->startPosition);
  // Down onto the blocks and sweep them along the floor, then up and left into the lamp.
  hold(drone->downButton);
  seconds(1.6f);
  hold(drone->rightButton);
  seconds(1.0f);
  letGoAll();
  hold(drone->upButton);
  seconds(1.8f);
  letGoAll();
  hold(drone->leftButton);
  seconds(1.8f);
  int moved = 0;
  for (std::size_t i = 0; i < drone->elements.size(); ++i)
    moved += (drone->elements[i]->transform().position() - starts[i]).length() > 0.2f ? 1 : 0;
  ASSERT_GT(moved, 0) << "the blocks were knocked";
  ASSERT_GT(std::fabs(drone->lamp->rotation()), 2) << "the lamp swings";

  leave();
  enter();
  frames(1);
  EXPECT_NEAR((dronePosition() - drone->dronStartPosition).length(), 0, 0.01f);
  EXPECT_NEAR(droneAngle(), 0, 0.5f);
  EXPECT_NEAR(drone->lamp->rotation(), 0, 0.5f);
  EXPECT_NEAR(drone->lamp->angularVelocity(), 0, 1);
  for (std::size_t i = 0; i < drone->elements.size(); ++i)
    EXPECT_NEAR((drone->elements[i]->transform().position() - starts[i]).length(), 0, 0.05f)
        << drone->elements[i]->object().name() << " at " << drone->elements[i]->transform().position().x << ","
        << drone->elements[i]->transform().position().y;
}

TEST_F(DroneTest, ExitLeavesTheCameraFollowerAsItWasAndSwitchedOff) {
  FollowCamera* follow = follower();
  ASSERT_TRUE(follow) << "the main camera's follower";
  EXPECT_EQ(&follow->object(), &camera->object());
  EXPECT_TRUE(follow->enabled());
  EXPECT_EQ(follow->target.get(), drone->cameraTarget.get());
  hold(drone->rightButton);
  seconds(2);
  ASSERT_GT(camera->transform().position().x, 3);

  leave();
  EXPECT_FALSE(follow->enabled());
  EXPECT_FALSE(follow->target);
  EXPECT_FALSE(follow->follow);
  EXPECT_FLOAT_EQ(follow->lookAheadFactor, 1.5f);
  EXPECT_FLOAT_EQ(follow->lookAheadReturnSpeed, 0.5f);
  EXPECT_FLOAT_EQ(follow->lookAheadMoveThreshold, 0.1f);
  EXPECT_EQ(camera->transform().position(), drone->cameraStartPosition);
  for (auto* b : {&drone->upButton, &drone->downButton, &drone->leftButton, &drone->rightButton})
    EXPECT_FALSE((*b)->isIn) << "the arrows are let go";
  EXPECT_TRUE(screen->phoneCase->activeSelf()) << "the phone frame is back";
  seconds(1);
  EXPECT_EQ(camera->transform().position(), drone->cameraStartPosition) << "nothing moves the camera any more";
}

TEST_F(DroneTest, LeavingInTheMiddleOfTheExitFadeLeavesNoFade) {
  Object& overlay = drone->fade->object();
  drone->exitFade();
  EXPECT_TRUE(overlay.activeSelf());
  EXPECT_EQ(drone->fade->currentState(0), "fade");
  seconds(0.3f);
  leave();  // the hub's faded switch of the Back key lands here, before the fade's end
  EXPECT_FALSE(overlay.activeSelf());
  enter();
  frames(1);
  EXPECT_FALSE(overlay.activeSelf()) << "and it does not come back on the next visit";
}

TEST_F(DroneTest, KnockedToysGoBackToTheirPlacesByThemselves) {
  std::vector<Vec3> starts;
  for (const auto& toy : drone->elements) starts.push_back(toy->startPosition);
  // Down onto the blocks, then sweep them along the floor, then away up.
  hold(drone->downButton);
  seconds(1.6f);
  hold(drone->rightButton);
  seconds(1.0f);
  letGoAll();
  hold(drone->upButton);
  seconds(1.5f);
  letGoAll();
  int knocked = 0;
  for (std::size_t i = 0; i < drone->elements.size(); ++i)
    knocked += (drone->elements[i]->transform().position() - starts[i]).length() > 0.6f ? 1 : 0;
  ASSERT_GT(knocked, 0);
  seconds(7);
  // Every toy pushed further than minDistance4Spawn (0.5) from its place is back there.
  for (std::size_t i = 0; i < drone->elements.size(); ++i)
    EXPECT_LT((drone->elements[i]->transform().position() - starts[i]).length(), 0.5f)
        << drone->elements[i]->object().name();
}

}  // namespace
}  // namespace vb::test
