// World buttons: ButtonWorld's press looks and the shared lock of SpineSkeleton
// buttons; OnOffButton and OnOffDelayButton as touch scripts; TouchButtonExtend
// held two ways at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/button_world.h"
#include "game/input/on_off_button.h"
#include "game/input/on_off_delay_button.h"
#include "game/input/touch_button_extend.h"
#include "game/input/touch_handler.h"
#include "tests/game/touch_fixture.h"

namespace vb::test {
namespace {

constexpr Vec2 kLeft{-2, 0}, kRight{2, 0}, kAway{0, 2};

class ButtonWorldTest : public TouchTest {
 protected:
  // The listener keeps the `count` pointer, so the counter must live as long as the button. The
  // tests pass the fixture's own `spine` and `plain`.
  ButtonWorld* button(const std::string& name, Vec2 at, TypeButtonWorld type, float time, int* count) {
    auto* b = box(name, at)->addComponent<ButtonWorld>();
    b->buttonType = type;
    b->time = time;
    b->onTouched.addListener([count] { ++*count; });
    return b;
  }
  // A frame runs after the press and another after the release, so the button gets to see them as
  // two separate steps.
  void tap(Vec2 at) {
    down(1, at);
    frame();
    up(1, at);
    frame();
  }
  int spine = 0, plain = 0;
};

TEST_F(ButtonWorldTest, SkeletonPressLocksEveryButtonUntilItsEvent) {
  button("Spine", kLeft, TypeButtonWorld::SpineSkeleton, 0.5f, &spine);
  button("Plain", kRight, TypeButtonWorld::None, 0.1f, &plain);
  frame();
  tap(kLeft);
  // False means that the lock is taken. The flag is static and shared by the buttons, which is why
  // a press on the left one can block the one on the right.
  EXPECT_FALSE(ButtonWorld::corrutineFinished);
  seconds(0.2f);
  tap(kRight);  // locked: ignored
  // 0.8 s after the first tap in all, beyond the 0.5 s of the skeleton button. Its event has fired
  // and freed the lock, and the tap made in between was dropped, not queued.
  seconds(0.6f);
  EXPECT_EQ(spine, 1);
  EXPECT_EQ(plain, 0);
  EXPECT_TRUE(ButtonWorld::corrutineFinished);
  tap(kRight);
  seconds(0.2f);
  EXPECT_EQ(plain, 1);
}

TEST_F(ButtonWorldTest, SkeletonButtonHiddenMidPressGivesTheLockBack) {
  ButtonWorld* s = button("Spine", kLeft, TypeButtonWorld::SpineSkeleton, 0.5f, &spine);
  button("Plain", kRight, TypeButtonWorld::None, 0.1f, &plain);
  frame();
  tap(kLeft);
  seconds(0.2f);
  // Hiding the button cancels its pending event, so nothing would free the shared lock later. It
  // has to be given back at this moment, or the other buttons would stay dead.
  s->object().setActive(false);
  EXPECT_TRUE(ButtonWorld::corrutineFinished);
  tap(kRight);
  // Longer than the 0.5 s the hidden button had left at most, so a late event from it would show
  // up in `spine`.
  seconds(1);
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(spine, 0);
}

TEST_F(ButtonWorldTest, AnyFingerPressesWhileAnotherRests) {
  button("Plain", kRight, TypeButtonWorld::None, 0.1f, &plain);
  frame();
  down(1, kAway);  // a resting finger, the first one down
  frame();
  down(2, kRight);
  frame();
  up(2, kRight);
  seconds(0.3f);
  EXPECT_EQ(plain, 1);
  up(1, kAway);
  frame();
}

TEST_F(ButtonWorldTest, PressUnderUIIsIgnored) {
  button("Plain", kRight, TypeButtonWorld::None, 0.1f, &plain);
  // The panel covers the same spot as the button, so the touch lands on both and the UI wins.
  uiPanel(kRight, {2, 2});
  frame();
  tap(kRight);
  seconds(0.5f);
  EXPECT_EQ(plain, 0);
}

TEST_F(ButtonWorldTest, PressShowsThePressedSpriteAndPulsesTheScale) {
  ButtonWorld* b = button("Pulse", kLeft, TypeButtonWorld::ScaleAnimation, 0.3f, &plain);
  b->scale = 2;
  auto normal = std::make_shared<Sprite>(), pressed = std::make_shared<Sprite>();
  auto* renderer = b->object().addComponent<SpriteRenderer>();
  renderer->sprite = normal;
  b->pressedSprite = pressed;
  frame();
  down(1, kLeft);
  frame();
  EXPECT_EQ(renderer->sprite, pressed);
  // The button is still held here. The scale goes up towards `scale`, 2, during the press and
  // comes back to 1 after the release.
  seconds(0.25f);
  EXPECT_NEAR(b->transform().localScale().x, 2, 0.05f);
  up(1, kAway);  // the release belongs to the pressed button wherever it is
  frame();
  EXPECT_EQ(renderer->sprite, normal);
  seconds(0.3f);
  EXPECT_NEAR(b->transform().localScale().x, 1, 1e-4);
  EXPECT_EQ(plain, 1);
}

// A step of a switch script: a finger goes down, moves or lifts (or nothing), a
// frame runs, and then the switch is (isIn, finger).
struct SwitchStep {
  // 'd' puts the finger down, 'm' moves it and 'u' lifts it. Any other letter, such as '-', sends
  // no input, and just the frame runs.
  char op;
  int finger;
  Vec2 at;
  bool isIn;
  // The expected OnOffButton::finger, or -1 for none. This is the id the touch has in the game and
  // not the number in `finger`: finger 1 of a script, the first one down, shows up as 0.
  int holder;
};

struct SwitchScript {
  std::string name;
  std::vector<SwitchStep> steps;
  // GoogleTest finds this through the argument's type and prints the script's name in place of the
  // raw bytes of the struct.
  friend void PrintTo(const SwitchScript& s, std::ostream* os) { *os << s.name; }
};

// The switch sits at kLeft; its dispatcher takes every finger.
class SwitchTest : public TouchTest {
 protected:
  template <class T>
  T* makeSwitch(bool tagged = true, bool withSound = false) {
    handler = world.createObject("Minigame")->addComponent<TouchHandler>();
    handler->multitouch = true;
    Object* o = world.createObject("Lamp");
    // Hidden while set up, as in a scene file: the switch subscribes when it is created.
    o->setActive(false);
    o->transform().setPosition({kLeft.x, kLeft.y, 0});
    if (tagged) o->setTag(OnOffButton::kTag);
    off = world.createObject("Off", o);
    on = world.createObject("On", o);
    // A new switch is off, so the "On" part starts hidden to agree with `isIn` being false.
    on->setActive(false);
    o->addComponent<BoxCollider2D>();
    if (withSound) o->addComponent<AudioSource>();
    T* s = o->addComponent<T>();
    // Must be set before the object is activated, since the switch subscribes to this handler at
    // that point.
    s->touchHandler = handler;
    o->setActive(true);
    frame();
    return s;
  }
  void run(char op, int finger, Vec2 at) {
    if (op == 'd') down(finger, at);
    if (op == 'm') move(finger, at);
    if (op == 'u') up(finger, at);
    frame();
  }
  // The switch and its two parts have to agree at every step: exactly one part is shown, and which
  // one follows `isIn`.
  void expectState(const OnOffButton& s, bool isIn, int holder, const std::string& where) {
    EXPECT_EQ(s.isIn, isIn) << where;
    EXPECT_EQ(s.finger, holder) << where;
    EXPECT_EQ(on->activeSelf(), isIn) << where;
    EXPECT_EQ(off->activeSelf(), !isIn) << where;
  }
  TouchHandler* handler = nullptr;
  Object* on = nullptr;
  Object* off = nullptr;
};

class SwitchScriptTest : public SwitchTest, public ::testing::WithParamInterface<SwitchScript> {};

TEST_P(SwitchScriptTest, FollowsTheFingers) {
  OnOffButton* s = makeSwitch<OnOffButton>();
  const auto& steps = GetParam().steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    run(steps[i].op, steps[i].finger, steps[i].at);
    expectState(*s, steps[i].isIn, steps[i].holder, "step " + std::to_string(i));
  }
}

// In the last script finger 2 goes down after finger 1 has lifted and gets the freed id 0, the id
// the switch still remembers. Its first move off the switch is therefore taken for the holder
// leaving, and the switch goes off. In the script before it finger 1 is still down, so finger 2
// has another id and cannot let go. The lambda turns the names into test names, which must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Scripts, SwitchScriptTest,
    ::testing::Values(SwitchScript{"PressAndRelease",
                                   {{'d', 1, kLeft, true, 0}, {'-', 0, {}, true, 0}, {'u', 1, kLeft, false, -1}}},
                      SwitchScript{"SlideOnAndOff",
                                   {{'d', 1, kAway, false, -1},
                                    {'m', 1, kLeft, true, 0},
                                    {'m', 1, kAway, false, -1},
                                    {'u', 1, kAway, false, -1}}},
                      // A second finger neither takes a held switch nor lets it go.
                      SwitchScript{"SecondFingerChangesNothing",
                                   {{'d', 1, kLeft, true, 0},
                                    {'d', 2, kAway, true, 0},
                                    {'m', 2, kLeft + Vec2{0.2f, 0}, true, 0},
                                    {'m', 2, kAway, true, 0},
                                    {'u', 1, kLeft, false, -1}}},
                      // Lifted elsewhere it stays held until that finger id is next reported off it.
                      SwitchScript{"LiftedElsewhereStaysOn",
                                   {{'d', 1, kLeft, true, 0},
                                    {'u', 1, kAway, true, 0},
                                    {'-', 0, {}, true, 0},
                                    {'d', 2, kAway, true, 0},
                                    {'m', 2, kAway + Vec2{0.5f, 0}, false, -1}}}),
    [](const auto& info) { return info.param.name; });

// A hundredth of a second of a steady level: heard as that level within one frame.
AudioClipRef level(float value) { return AudioClip::fromFloats("level", 44100, 1, std::vector<float>(441, value)); }

TEST_F(SwitchTest, PressAndReleasePlayTheOnSoundThenTheOffSound) {
  auto* audio = world.addSystem<AudioSystem>(AudioOutput::Loopback);
  OnOffButton* s = makeSwitch<OnOffButton>(true, true);
  // The two clips have opposite signs, so the sign of the samples tells which one was heard. A
  // frame with both of them mixed would fail one of the limits near zero.
  s->onClip = level(0.5f);
  s->offClip = level(-0.5f);
  // Gives the lowest and the highest sample of the last frame, in that order.
  auto heard = [&] {
    const auto& f = audio->lastFrameSamples();
    return std::pair{*std::min_element(f.begin(), f.end()), *std::max_element(f.begin(), f.end())};
  };
  run('d', 1, kLeft);
  EXPECT_GT(heard().second, 0.2f);
  EXPECT_GT(heard().first, -0.01f);
  run('u', 1, kLeft);
  EXPECT_LT(heard().first, -0.2f);
  EXPECT_LT(heard().second, 0.01f);
}

TEST_F(SwitchTest, BeganNeedsTheSwitchTag) {
  OnOffButton* s = makeSwitch<OnOffButton>(false);
  // The touch lies right on the switch, so the missing tag is the one thing that keeps it off.
  run('d', 1, kLeft);
  expectState(*s, false, -1, "untagged");
}

TEST_F(SwitchTest, TapAndRestartDriveItWithoutFingers) {
  OnOffButton* s = makeSwitch<OnOffButton>();
  // tap() toggles the switch without giving it a holder, which is why the finger stays -1 while it
  // is on. restart() below clears both the state and the holder.
  s->tap();
  expectState(*s, true, -1, "tapped");
  run('d', 1, kLeft);  // a finger down on a switch that is on: Began takes the finger and taps it off
  expectState(*s, false, 0, "touched");
  s->restart();
  expectState(*s, false, -1, "restarted");
}

TEST_F(SwitchTest, DelayButtonSwitchesItselfOffAndIgnoresTapsMeanwhile) {
  auto* s = makeSwitch<OnOffDelayButton>();
  s->delay = 0.5f;
  run('d', 1, kLeft);
  run('u', 1, kLeft);  // the release is ignored
  EXPECT_TRUE(s->isIn);
  EXPECT_FALSE(s->ableToTap);
  seconds(0.3f);
  // 0.3 s into the 0.5 s delay. An accepted tap would toggle the switch off, so `isIn` staying
  // true shows that it was ignored.
  s->tap();
  EXPECT_TRUE(s->isIn);
  seconds(0.3f);
  EXPECT_FALSE(s->isIn);
  EXPECT_TRUE(s->ableToTap);
  EXPECT_FALSE(on->activeSelf());
}

TEST_F(SwitchTest, DelayButtonRestartStopsTheWait) {
  auto* s = makeSwitch<OnOffDelayButton>();
  s->delay = 0.5f;
  s->tap();
  seconds(0.2f);
  // Called 0.2 s into the wait. The 0.5 s that follow run past the moment at which the wait would
  // have ended, so a routine left running would show.
  s->restart();
  EXPECT_FALSE(s->isIn);
  EXPECT_TRUE(s->ableToTap);
  seconds(0.5f);
  EXPECT_FALSE(s->isIn);  // the stopped wait does not switch it back on
  s->tap();
  EXPECT_TRUE(s->isIn);
}

class HoldButtonTest : public TouchTest {};

TEST_F(HoldButtonTest, HeldThroughTheUIAndTheColliderPressesTwiceAFrame) {
  auto* b = box("Hold", kLeft)->addComponent<TouchButtonExtend>();
  int pressed = 0, began = 0, ended = 0;
  b->onPressed.addListener([&] { ++pressed; });
  b->onPressBegan.addListener([&] { ++began; });
  b->onPressEnded.addListener([&] { ++ended; });
  frame();
  down(1, kLeft);
  frame();
  EXPECT_TRUE(b->istouching);
  EXPECT_EQ(pressed, 1);
  // Adds a second hold through the UI while the finger still holds the collider. The two are
  // tracked apart, in `pressed` and `istouching`, and each of them raises onPressed once a frame:
  // 3 frames x 2 = 6.
  b->onPointerDown(PointerEvent{});
  pressed = 0;
  frames(3);
  EXPECT_EQ(pressed, 6);
  b->onPointerExit(PointerEvent{});
  // The exit has already ended the UI hold, so this changes nothing. One end comes from the exit
  // and one from the finger lifting below, which makes 2, matching the two begins.
  b->onPointerUp(PointerEvent{});  // already let go: no second end
  up(1, kAway);
  frame();
  EXPECT_FALSE(b->pressed);
  EXPECT_FALSE(b->istouching);
  EXPECT_EQ(began, 2);
  EXPECT_EQ(ended, 2);
}

TEST_F(HoldButtonTest, TwoFingersHoldTwoPadsAtOnce) {
  Lines events;
  auto pad = [&](const std::string& name, Vec2 at) {
    auto* b = box(name, at)->addComponent<TouchButtonExtend>();
    // `name` is captured by copy because the listener outlives this call and the string passed to
    // it. `events` can be a reference, as it was declared before the pads and is read in the same
    // test.
    b->onPressBegan.addListener([&events, name] { events.push_back(name + " began"); });
    b->onPressEnded.addListener([&events, name] { events.push_back(name + " ended"); });
    return b;
  };
  TouchButtonExtend* left = pad("Left", kLeft);
  TouchButtonExtend* right = pad("Right", kRight);
  frame();
  down(1, kLeft);
  frame();
  down(2, kRight);
  frame();
  EXPECT_TRUE(left->istouching);
  EXPECT_TRUE(right->istouching);
  up(1, kLeft);
  frame();
  EXPECT_FALSE(left->istouching);
  EXPECT_TRUE(right->istouching) << "only its own finger lets it go";
  down(3, kLeft);  // the first finger's id again, while the second still holds
  frame();
  EXPECT_TRUE(left->istouching);
  // Both pads are held at this point, the left one by a reused id. Lifting finger 2 must end the
  // right hold and leave the left one, which the order of the events below confirms.
  up(2, kRight);
  frame();
  up(3, kLeft);
  frame();
  EXPECT_EQ(events, (Lines{"Left began", "Right began", "Left ended", "Left began", "Right ended", "Left ended"}));
}

}  // namespace
}  // namespace vb::test
