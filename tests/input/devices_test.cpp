/*
 * Feeds made-up SDL events, injected keys and scripted tilts to an Input system and checks what it
 * reports. The fixture's cases share one rhythm: hand over input, run a world frame, then read,
 * because presses and tilts take effect at a frame and a "down" or "up" answer lasts for one
 * frame. Skipping or adding a frame() call therefore changes what the next check sees. The last
 * case needs no world and calls the sensor conversion directly.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/acceleration.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace vb::test {
namespace {

// gtest builds a new fixture for each test, so held keys and tilts live in a new World and can't
// leak from one case to the next.
class DevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen size is static and outlives the World. The first test changes it to 1600x1200, so
    // each test has to set it again.
    Screen::set(800, 600, 1);
    input = world.addSystem<Input>();
  }
  void frame() { world.runFrame(1 / 60.0f); }
  void sdl(const SDL_Event& e) { input->handleEvent(e); }
  // x and y are window points from the top left, as SDL sends them. A `which` of SDL_TOUCH_MOUSEID
  // makes the event look like one SDL derived from a touch.
  static SDL_Event button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode sym, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
  }

  World world;
  Input* input = nullptr;
};

TEST_F(DevicesTest, MouseButtonDownHeldUpAndAsFingerTen) {
  Screen::set(1600, 1200, 1);
  input->setPixelsPerPoint(2);  // window points are half pixels
  // Point (100, 100) is pixel (200, 200) from the top left. mousePosition() counts y from the
  // bottom, 1200 - 200 = 1000, while guiMousePosition() keeps 200.
  sdl(button(SDL_MOUSEBUTTONDOWN, 100, 100));
  frame();
  EXPECT_TRUE(input->mouseButtonDown());
  EXPECT_TRUE(input->mouseButton());
  EXPECT_FALSE(input->mouseButtonUp());
  EXPECT_EQ(input->mousePosition(), (Vec2{200, 1000}));
  EXPECT_EQ(input->guiMousePosition(), (Vec2{200, 200}));
  // The mouse isn't listed among the touches; its finger form comes from mouseTouch() alone.
  EXPECT_TRUE(input->touches().empty());

  frame();
  EXPECT_FALSE(input->mouseButtonDown());
  EXPECT_TRUE(input->mouseButton());

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // Ten points to the right at two pixels a point give the delta of 20 checked below.
  motion.motion.x = 110;
  motion.motion.y = 100;
  sdl(motion);
  frame();
  if (isDesktopBuild()) {
    auto t = input->mouseTouch();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fingerId, kMouseFingerId);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_EQ(t->deltaPosition, (Vec2{20, 0}));
    frame();
    EXPECT_EQ(input->mouseTouch()->phase, TouchPhase::Stationary);
  }

  sdl(button(SDL_MOUSEBUTTONUP, 110, 100));
  frame();
  EXPECT_TRUE(input->mouseButtonUp());
  EXPECT_FALSE(input->mouseButton());
  if (isDesktopBuild()) {
    EXPECT_EQ(input->mouseTouch()->phase, TouchPhase::Ended);
  }
  // Ended lasts one frame as well. After it mouseTouch() is empty, which holds on phones too, so
  // this check isn't limited to the desktop.
  frame();
  EXPECT_FALSE(input->mouseButtonUp());
  EXPECT_FALSE(input->mouseTouch());
}

TEST_F(DevicesTest, AClickInsideOneFrameIsDownThenUpAndTouchMadeMouseIsIgnored) {
  // Both events come before the frame. The release waits for the next one, and its position waits
  // with it: x reads 10 first and 30 a frame later, with y at 600 - 10 = 590.
  sdl(button(SDL_MOUSEBUTTONDOWN, 10, 10));
  sdl(button(SDL_MOUSEBUTTONUP, 30, 10));
  frame();
  EXPECT_TRUE(input->mouseButtonDown());
  EXPECT_FALSE(input->mouseButtonUp());
  EXPECT_EQ(input->mousePosition(), (Vec2{10, 590}));
  frame();
  EXPECT_TRUE(input->mouseButtonUp());
  EXPECT_FALSE(input->mouseButton());
  EXPECT_EQ(input->mousePosition(), (Vec2{30, 590}));

  // SDL also sends mouse events for touches, which would count a finger twice. Were this one
  // accepted, the position would become (50, 550).
  sdl(button(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID));
  frame();
  EXPECT_FALSE(input->mouseButtonDown());
  EXPECT_EQ(input->mousePosition(), (Vec2{30, 590}));
}

TEST_F(DevicesTest, KeysByNameWithBackAsEscape) {
  // injectKey() is a whole press: down in the next frame, up in the one after. The capital E shows
  // that names match in any case.
  input->injectKey("Escape");
  frame();
  EXPECT_TRUE(input->getKeyDown("escape"));
  EXPECT_TRUE(input->getKey("escape"));
  EXPECT_FALSE(input->getKeyUp("escape"));
  frame();
  EXPECT_FALSE(input->getKeyDown("escape"));
  EXPECT_TRUE(input->getKeyUp("escape"));
  frame();
  EXPECT_FALSE(input->getKeyUp("escape"));

  // One press of the back key answers to both "escape" and "back".
  sdl(key(SDL_KEYDOWN, SDLK_AC_BACK));
  sdl(key(SDL_KEYDOWN, SDLK_SPACE));
  frame();
  EXPECT_TRUE(input->getKeyDown("escape"));
  EXPECT_TRUE(input->getKeyDown("back"));
  EXPECT_TRUE(input->getKeyDown("space"));
  sdl(key(SDL_KEYDOWN, SDLK_SPACE, 1));  // auto-repeat is not a new press
  frame();
  EXPECT_FALSE(input->getKeyDown("space"));
  EXPECT_TRUE(input->getKey("space"));
  sdl(key(SDL_KEYUP, SDLK_SPACE));
  frame();
  EXPECT_TRUE(input->getKeyUp("space"));
  EXPECT_FALSE(input->getKey("space"));

  std::vector<std::string> warnings;
  auto old = Log::setSink([&](LogLevel l, std::string_view t) {
    if (l == LogLevel::Warning) warnings.emplace_back(t);
  });
  input->injectKey("no-such-key");
  // Put the old sink back before the ASSERT, which returns from the test on failure and would
  // leave a sink that refers to a dead local vector.
  Log::setSink(old);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no-such-key"), std::string::npos);
}

TEST_F(DevicesTest, ScriptedTiltHoldsUntilChanged) {
  // Before any frame the reading is that of a device lying face up, in units of g.
  EXPECT_EQ(input->acceleration(), (Vec3{0, 0, -1}));
  input->injectTilt({0.3f, 0, -1});
  EXPECT_EQ(input->acceleration(), (Vec3{0, 0, -1}));  // sampled at the next frame
  frame();
  EXPECT_EQ(input->acceleration(), (Vec3{0.3f, 0, -1}));
  frame();
  EXPECT_EQ(input->acceleration(), (Vec3{0.3f, 0, -1}));
  input->injectTilt({0, -1, 0});
  frame();
  EXPECT_EQ(input->acceleration(), (Vec3{0, -1, 0}));
}

TEST_F(DevicesTest, ArrowKeysTiltOnTheDesktop) {
  if (!isDesktopBuild()) GTEST_SKIP() << "phones read the sensor";
  // Unlike injectKey(), this holds the key until injectKeyUp(), so the second arrow below adds to
  // the first.
  input->injectKeyDown("down");
  frame();
  EXPECT_EQ(input->acceleration(), (Vec3{0, -1, 0}));
  input->injectKeyDown("right");
  frame();
  // Down and right together keep the length at 1: each axis gets 1 / sqrt(2) = 0.7071.
  EXPECT_NEAR(input->acceleration().x, 0.7071f, 1e-4);
  EXPECT_NEAR(input->acceleration().y, -0.7071f, 1e-4);
  input->injectKeyUp("down");
  input->injectKeyUp("right");
  frame();
  EXPECT_EQ(input->acceleration(), (Vec3{0, 0, -1}));
}

TEST_F(DevicesTest, ArrowKeysTipTheDeviceFromItsRestPose) {
  if (!isDesktopBuild()) GTEST_SKIP() << "phones read the sensor";
  input->setDesktopTiltRest({0, -1, 0});  // held upright
  EXPECT_EQ(input->acceleration(), (Vec3{0, -1, 0})) << "read at once";
  input->injectKeyDown("left");
  frame();
  EXPECT_EQ(input->acceleration(), (Vec3{-1, 0, 0}));
  input->injectKeyDown("up");  // along the rest pose: tips nothing more
  frame();
  EXPECT_EQ(input->acceleration(), (Vec3{-1, 0, 0}));
  input->injectKeyUp("left");
  // "up" is still held here, yet the reading is the plain rest pose.
  frame();
  EXPECT_EQ(input->acceleration(), (Vec3{0, -1, 0}));
  input->injectKeyUp("up");
  frame();
  input->injectTilt({0.5f, -0.5f, -0.7f});  // a script's tilt still wins
  frame();
  EXPECT_EQ(input->acceleration(), (Vec3{0.5f, -0.5f, -0.7f}));

  input->setDesktopTiltRest({0, 0, 0});  // not a direction: refused
  EXPECT_EQ(input->desktopTiltRest(), (Vec3{0, -1, 0}));
  // An accepted rest pose also ends the scripted tilt, which was still in force: the reading is
  // the new rest at once, and the arrows work again.
  input->setDesktopTiltRest({0, 0, -1});
  EXPECT_EQ(input->acceleration(), (Vec3{0, 0, -1}));
  input->injectKeyDown("down");
  frame();
  EXPECT_EQ(input->acceleration(), (Vec3{0, -1, 0}));
}

// At rest a sensor reads about 9.81 m/s² pointing up; the result is in g and points down, so
// values are divided by g and negated.
TEST(AccelerationTest, SensorReadingsTurnWithTheScreen) {
  // The device held upright (portrait): the sensor reads +g along its top.
  const Vec3 upright{0, 9.80665f, 0};
  struct Case {
    ScreenOrientation orientation;
    Vec3 device;
    Vec3 expected;
  };
  // PortraitFlipped turns the screen but not the device, so down points to the top of the screen,
  // y = 1. The face-up case shows that turning leaves z alone.
  for (Case c : {Case{ScreenOrientation::Portrait, upright, {0, -1, 0}},
                 Case{ScreenOrientation::PortraitFlipped, upright, {0, 1, 0}},
                 // Turned so its right edge is on top, with that edge pointing up: down on screen.
                 Case{ScreenOrientation::LandscapeRightUp, {9.80665f, 0, 0}, {0, -1, 0}},
                 Case{ScreenOrientation::LandscapeLeftUp, {-9.80665f, 0, 0}, {0, -1, 0}},
                 // Lying face up.
                 Case{ScreenOrientation::LandscapeRightUp, {0, 0, 9.80665f}, {0, 0, -1}}}) {
    Vec3 g = screenAcceleration(c.device, c.orientation);
    EXPECT_NEAR(g.x, c.expected.x, 1e-5);
    EXPECT_NEAR(g.y, c.expected.y, 1e-5);
    EXPECT_NEAR(g.z, c.expected.z, 1e-5);
  }
}

}  // namespace
}  // namespace vb::test
