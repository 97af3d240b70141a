// The flippers' input: which half of the screen each of the first three
// fingers holds, sliding across the middle, interface elements, and the hinge
// motors that follow.
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/input/lever_control.h"
#include "tests/game/pinball/fixture.h"

namespace vb::test {
namespace {

// Screen pixels at 1280 x 720: the middle is x 640.
constexpr float kLeft = 300, kRight = 980, kY = 200;

// One scripted finger event. Only x varies, because the side of the screen decides the flipper;
// every event uses the height kY.
struct Step {
  enum Kind { Down, Move, Up } kind;
  long long finger;
  float x;
};

TEST_F(PinballTest, EachFingerHoldsTheFlipperOfTheHalfItIsOn) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool left, right;
  };
  // left and right are the flags expected after the last step, not after each one. When one finger
  // slides over, finger 2 goes from 350 to 980 while finger 1 stays at 300, so both flags end up
  // true.
  const Case cases[] = {
      {"a finger on the left", {{Step::Down, 1, kLeft}}, true, false},
      {"a finger on the right", {{Step::Down, 1, kRight}}, false, true},
      {"both halves at once", {{Step::Down, 1, kLeft}, {Step::Down, 2, kRight}}, true, true},
      {"one of two fingers lifts",
       {{Step::Down, 1, kLeft}, {Step::Down, 2, kRight}, {Step::Up, 2, kRight}},
       true,
       false},
      {"the last finger lifts", {{Step::Down, 1, kRight}, {Step::Up, 1, kRight}}, false, false},
      {"a finger slides across the middle", {{Step::Down, 1, kLeft}, {Step::Move, 1, kRight}}, false, true},
      {"it slides back", {{Step::Down, 1, kLeft}, {Step::Move, 1, kRight}, {Step::Move, 1, kLeft}}, true, false},
      {"one slides over while another holds its side",
       {{Step::Down, 1, kLeft}, {Step::Down, 2, kLeft + 50}, {Step::Move, 2, kRight}},
       true,
       true},
      {"a fourth finger does not count",
       {{Step::Down, 1, kLeft}, {Step::Down, 2, kLeft + 40}, {Step::Down, 3, kLeft + 80}, {Step::Down, 4, kRight}},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaving and entering again gives each case a fresh start, so the order of the rows does not
    // matter.
    game->Exit();
    game->Init();
    frames(1);
    for (const Step& s : c.steps) {
      // Inside this loop the name hides the fixture's at(), which looks up objects by path.
      Vec2 at{s.x, kY};
      if (s.kind == Step::Down) input->injectDown(s.finger, at);
      if (s.kind == Step::Move) input->injectMove(s.finger, at);
      if (s.kind == Step::Up) input->injectUp(s.finger, at);
      // A frame after each event lets the controller handle a press, a slide and a lift
      // separately, as it would in play.
      frames(1);
    }
    EXPECT_EQ(touches->PushLeft, c.left);
    EXPECT_EQ(touches->PushRigh, c.right);
    // All four ids are lifted whichever the case used, including fingers already up, so nothing
    // stays held for the next row.
    for (long long f = 1; f <= 4; ++f) input->injectUp(f, {kLeft, kY});
    frames(2);
    EXPECT_FALSE(touches->PushLeft || touches->PushRigh) << "all lifted";
  }
}

TEST_F(PinballTest, AFingerOverAnInterfaceElementMovesNoFlipper) {
  Object* overlay = world.createObject("Overlay");
  auto* canvas = overlay->addComponent<Canvas>();
  canvas->layout();
  Object* button = world.createObject("Button", overlay);
  auto* rect = button->addComponent<RectTransform>();
  rect->sizeDelta = {200, 200};
  // At 200 units square the button covers x 880 to 1080 and y 100 to 300, which includes the first
  // touch but not the second at x 300.
  rect->setAnchoredPosition({340, -160});  // around (980, 200) from the screen's centre (640, 360)
  button->addComponent<UIImage>();
  // The canvas is laid out again because the button was added and placed after the first pass.
  canvas->layout();
  input->injectDown(1, {kRight, kY});
  frames(1);
  EXPECT_FALSE(touches->PushRigh) << "over the button";
  // Finger 1 is still on the button, so this also shows that a blocked finger does not block the
  // others.
  input->injectDown(2, {kLeft, kY});
  frames(1);
  EXPECT_TRUE(touches->PushLeft) << "beside it";
}

TEST_F(PinballTest, AHeldHalfRunsItsFlippersMotorAndLetsItFallBack) {
  auto* leftHinge = at("LeftMount/LeftFlipper").getComponent<HingeJoint2D>();
  auto* rightHinge = at("RightMount/RightFlipper").getComponent<HingeJoint2D>();
  ASSERT_TRUE(leftHinge && rightHinge);
  // A few frames let the flippers settle before the resting angle is taken as the reference for
  // both checks below.
  frames(5);
  float rest = leftHinge->jointAngle();
  input->injectDown(1, {kLeft, kY});
  frames(10);
  EXPECT_TRUE(leftHinge->useMotor);
  EXPECT_FALSE(rightHinge->useMotor);
  EXPECT_GT(leftHinge->jointAngle(), rest + 40) << "up against its upper limit";
  input->injectUp(1, {kLeft, kY});
  // The motor is off after the lift and the flipper needs time to drop, hence thirty frames and a
  // tolerance of 2 degrees.
  frames(30);
  EXPECT_FALSE(leftHinge->useMotor);
  EXPECT_NEAR(leftHinge->jointAngle(), rest, 2) << "fallen back to rest";
}

}  // namespace
}  // namespace vb::test
