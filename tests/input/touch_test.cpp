#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace vb::test {
namespace {

using P = TouchPhase;

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::set(800, 600, 1);
    input = world.addSystem<Input>();
  }
  void frame() { world.runFrame(1 / 60.0f); }
  // "id:phase" for each touch, in platform order.
  std::vector<std::pair<int, P>> seen() const {
    std::vector<std::pair<int, P>> out;
    for (const Touch& t : input->touches()) out.emplace_back(t.fingerId, t.phase);
    return out;
  }
  static SDL_Event finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  World world;
  Input* input = nullptr;
};

using Seen = std::vector<std::pair<int, P>>;

TEST_F(TouchTest, FingerIdsAreTheLowestFreeAndReusedTheFrameAfterLifting) {
  input->injectDown(7, {10, 10});
  input->injectDown(3, {20, 20});
  frame();
  EXPECT_EQ(seen(), (Seen{{0, P::Began}, {1, P::Began}}));

  input->injectUp(7, {10, 10});
  input->injectDown(5, {30, 30});  // 0 is still reported as ended this frame
  frame();
  EXPECT_EQ(seen(), (Seen{{0, P::Ended}, {1, P::Stationary}, {2, P::Began}}));

  input->injectDown(9, {40, 40});
  frame();
  EXPECT_EQ(seen(), (Seen{{1, P::Stationary}, {2, P::Stationary}, {0, P::Began}}));

  // The script's finger 7 is a new finger when it comes back: it gets the lowest free id.
  input->injectUp(3, {20, 20});
  frame();
  input->injectDown(7, {50, 50});
  frame();
  EXPECT_EQ(seen(), (Seen{{2, P::Stationary}, {0, P::Stationary}, {1, P::Began}}));
}

TEST_F(TouchTest, ElevenFingersSkipTheMouseId) {
  for (int i = 0; i < 11; ++i) input->injectDown(i, {1.0f * i, 0});
  frame();
  ASSERT_EQ(input->touchCount(), 11);
  EXPECT_EQ(input->touches()[9].fingerId, 9);
  EXPECT_EQ(input->touches()[10].fingerId, isDesktopBuild() ? 11 : 10);
}

// Fingers that never lift (lost events, a broken driver) neither pile up nor slow the
// frame: past the cap the one quiet the longest is canceled, and a finger with no event
// for a minute is taken as stuck.
TEST_F(TouchTest, LiveFingersAreCappedAndStuckOnesExpire) {
  long long raw = 0;
  for (int f = 0; f < 300; ++f) {  // 60,000 downs in 5 s, none lifted
    for (int i = 0; i < 200; ++i) input->injectDown(raw++, {1.0f * (i % 800), 1.0f * (f % 600)});
    frame();
    int live = 0;
    for (const Touch& t : input->touches()) live += t.phase != P::Ended && t.phase != P::Canceled;
    ASSERT_LE(live, Input::kMaxTouches) << "frame " << f;
  }
  frame();
  int live = 0;
  for (const Touch& t : input->touches()) {
    live += t.phase != P::Ended && t.phase != P::Canceled;
    // The live ones and those canceled this frame to make room.
    EXPECT_LT(t.fingerId, 2 * Input::kMaxTouches + 2) << "ids stay small";
  }
  EXPECT_EQ(live, Input::kMaxTouches);

  // One finger held still but moving now and then stays; the rest, silent, expire.
  input->injectDown(-1, {5, 5});
  frame();
  for (int f = 0; f < 61 * 60 + 2; ++f) {
    if (f % 600 == 0) input->injectMove(-1, {5.0f + f % 7, 5});
    frame();
  }
  ASSERT_EQ(input->touchCount(), 1) << "the silent fingers were canceled and are gone";
  EXPECT_NE(input->touches()[0].phase, P::Canceled);
}

TEST_F(TouchTest, DownAndUpInOneFrameGiveBeganThenEnded) {
  input->injectDown(1, {100, 100});
  input->injectMove(1, {110, 100});
  input->injectUp(1, {120, 100});
  frame();
  EXPECT_EQ(seen(), (Seen{{0, P::Began}}));
  EXPECT_EQ(input->touches()[0].position, (Vec2{100, 100}));
  frame();
  EXPECT_EQ(seen(), (Seen{{0, P::Ended}}));
  EXPECT_EQ(input->touches()[0].position, (Vec2{120, 100}));
  EXPECT_EQ(input->touches()[0].deltaPosition, (Vec2{20, 0}));
  frame();
  EXPECT_TRUE(seen().empty());

  // Two taps at once are two fingers; a tap right after a tap reuses the id.
  input->injectTap({1, 1});
  input->injectTap({2, 2});
  frame();
  EXPECT_EQ(seen(), (Seen{{0, P::Began}, {1, P::Began}}));
  input->injectTap({3, 3});
  frame();
  EXPECT_EQ(seen(), (Seen{{0, P::Ended}, {1, P::Ended}, {2, P::Began}}));
}

TEST_F(TouchTest, MovedAndStationaryFollowTheFramesMotion) {
  input->injectDown(0, {100, 100});
  frame();
  input->injectMove(0, {105, 100});
  input->injectMove(0, {110, 90});
  frame();
  ASSERT_EQ(seen(), (Seen{{0, P::Moved}}));
  EXPECT_EQ(input->touches()[0].deltaPosition, (Vec2{10, -10}));
  frame();
  EXPECT_EQ(seen(), (Seen{{0, P::Stationary}}));
  EXPECT_EQ(input->touches()[0].deltaPosition, (Vec2{}));
  input->injectMove(0, {110, 90});  // no actual motion
  frame();
  EXPECT_EQ(seen(), (Seen{{0, P::Stationary}}));
}

TEST_F(TouchTest, SdlFingersMapToSmallIdsAndBottomLeftPixels) {
  input->handleEvent(finger(SDL_FINGERDOWN, 4, 987654321, 0.25f, 0.25f));
  input->handleEvent(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));  // made from the mouse
  frame();
  ASSERT_EQ(seen(), (Seen{{0, P::Began}}));
  EXPECT_EQ(input->touches()[0].position, (Vec2{200, 450}));
  input->handleEvent(finger(SDL_FINGERMOTION, 4, 987654321, 0.5f, 0.75f));
  frame();
  EXPECT_EQ(input->touches()[0].position, (Vec2{400, 150}));
  EXPECT_EQ(input->touches()[0].phase, P::Moved);
  input->handleEvent(finger(SDL_FINGERUP, 4, 987654321, 0.5f, 0.75f));
  input->handleEvent(finger(SDL_FINGERDOWN, 4, 987654321, 0.1f, 0.1f));  // the same SDL id, a new touch
  frame();
  EXPECT_EQ(seen(), (Seen{{0, P::Ended}}));
  frame();
  EXPECT_EQ(seen(), (Seen{{0, P::Began}}));

  // Moves and lifts of fingers never seen going down are dropped.
  input->handleEvent(finger(SDL_FINGERMOTION, 4, 5, 0.5f, 0.5f));
  input->handleEvent(finger(SDL_FINGERUP, 4, 5, 0.5f, 0.5f));
  frame();
  EXPECT_EQ(seen(), (Seen{{0, P::Stationary}}));
}

TEST_F(TouchTest, GoingToTheBackgroundCancelsEveryFinger) {
  input->injectDown(0, {1, 1});
  frame();
  input->injectDown(1, {2, 2});
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  input->handleEvent(bg);
  frame();
  // The finger that just went down is canceled in the next frame.
  EXPECT_EQ(seen(), (Seen{{0, P::Canceled}, {1, P::Began}}));
  frame();
  EXPECT_EQ(seen(), (Seen{{1, P::Canceled}}));
  frame();
  EXPECT_TRUE(seen().empty());
}

TEST_F(TouchTest, ThePrimaryPointerIsTheFirstFingerElseTheMouse) {
  input->injectMouseMove({5, 6});
  frame();
  EXPECT_EQ(input->primaryPointer(), (Vec2{5, 6}));
  input->injectDown(0, {100, 100});
  input->injectDown(1, {200, 200});
  frame();
  EXPECT_EQ(input->primaryPointer(), (Vec2{100, 100}));
  input->injectUp(0, {100, 100});
  frame();
  frame();
  EXPECT_EQ(input->primaryPointer(), (Vec2{200, 200}));
}

TEST_F(TouchTest, ScriptFractionsAreFromTheTopLeft) {
  EXPECT_EQ(input->fromScreenFraction(0, 0), (Vec2{0, 600}));
  EXPECT_EQ(input->fromScreenFraction(0.25f, 0.75f), (Vec2{200, 150}));
  Screen::set(1000, 500, 1);
  EXPECT_EQ(input->fromScreenFraction(1, 1), (Vec2{1000, 0}));
}

}  // namespace
}  // namespace vb::test
