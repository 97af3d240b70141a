// Tap feedback on a TouchGameObject: TGOInteractuable's debounce and its restart
// from the rest pose, and TGOScaleAnimation's pulse restarted by every capture.
#include <gtest/gtest.h>

#include "game/input/tgo_interactuable.h"
#include "game/input/tgo_scale_animation.h"
#include "game/input/touch_game_object.h"
#include "tests/game/touch_fixture.h"

namespace vb::test {
namespace {

constexpr Vec2 kAt{0, 0}, kAway{3, 2};

class FeedbackTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    target = box("Toy", kAt);
    target->addComponent<TouchGameObject>();
    // The debounce counts from the start of the run: begin well after it.
    seconds(0.5f);
  }
  void tap() {
    down(1, kAt);
    frame();
    up(1, kAt);
    frame();
  }
  float scaleNow() const { return target->transform().localScale().x; }
  float angleNow() const {
    float z = target->transform().eulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  Object* target = nullptr;
};

struct GapCase {
  float gap;      // seconds between the two taps
  bool restarts;  // whether the second tap starts the feedback over
};

class InteractuableGapTest : public FeedbackTest, public ::testing::WithParamInterface<GapCase> {};

// time 0.6: the pulse peaks at 0.3 s; the wiggle's legs are 0.2 s each.
TEST_P(InteractuableGapTest, SecondTapWithinTheDebounceIsIgnored) {
  auto* fx = target->addComponent<TGOInteractuable>();
  fx->canScale = true;
  fx->scale = 1.5f;
  fx->time = 0.6f;
  fx->canRotate = true;
  fx->angleRot = 30;
  frame();
  tap();
  seconds(GetParam().gap - 2 * kFrame);
  down(2, kAt);
  frame();
  if (GetParam().restarts) {
    // Back at rest, one frame into a new pulse and a new wiggle towards +30.
    EXPECT_LT(scaleNow(), 1.05f);
    EXPECT_GT(angleNow(), 0);
    EXPECT_LT(angleNow(), 10);
  } else {
    EXPECT_GT(scaleNow(), 1.05f);  // still the first pulse on its way out
    EXPECT_GT(angleNow(), 10);
  }
  up(2, kAt);
  seconds(1);
  EXPECT_NEAR(scaleNow(), 1, 1e-4);
  EXPECT_NEAR(angleNow(), 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Gaps, InteractuableGapTest, ::testing::Values(GapCase{0.1f, false}, GapCase{0.3f, true}),
                         [](const auto& info) { return info.param.restarts ? "Restarts" : "Ignored"; });

TEST_F(FeedbackTest, InteractuableWiggleSwingsBothWaysAndSettlesAtTheRestRotation) {
  target->transform().setEulerAngles({0, 0, 10});
  auto* fx = target->addComponent<TGOInteractuable>();
  fx->canRotate = true;
  fx->angleRot = 30;
  fx->time = 0.6f;
  frame();
  tap();
  float most = -1000, least = 1000;
  for (int i = 0; i < 45; ++i) {
    frame();
    most = std::max(most, angleNow());
    least = std::min(least, angleNow());
  }
  EXPECT_NEAR(most, 30, 0.5f);
  EXPECT_NEAR(least, -30, 0.5f);
  EXPECT_NEAR(angleNow(), 10, 1e-3);
  EXPECT_NEAR(scaleNow(), 1, 1e-6);  // canScale off
}

TEST_F(FeedbackTest, ScaleAnimationRestartsOnEveryCapture) {
  target->transform().setLocalScale(2);
  auto* fx = target->addComponent<TGOScaleAnimation>();
  fx->scale = 3;
  frame();
  tap();
  seconds(0.2f);
  EXPECT_GT(scaleNow(), 2.5f);
  tap();  // no debounce: back to the rest scale and out again
  EXPECT_LT(scaleNow(), 2.3f);
  seconds(0.5f);
  EXPECT_NEAR(scaleNow(), 2, 1e-4);
}

TEST_F(FeedbackTest, FeedbackWithoutATouchableIsLogged) {
  LogCapture log;
  Object* lonely = world.createObject("Lonely");
  lonely->addComponent<TGOScaleAnimation>();
  lonely->addComponent<TGOInteractuable>();
  frame();
  EXPECT_TRUE(log.has("'Lonely': TGOScaleAnimation needs a TouchGameObject"));
  EXPECT_TRUE(log.has("'Lonely': TGOInteractuable needs a TouchGameObject"));
}

}  // namespace
}  // namespace vb::test
