// Touch dispatch: the order of calls per phase, the first-finger filter, the
// active switch, canceled touches, the shared dispatcher's subscriptions and
// the name-matched touch target.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/reflect_impl.h"
#include "game/input/touch_event.h"
#include "game/input/touch_game_object.h"
#include "game/input/touch_handler.h"
#include "game/input/touch_handler_extended.h"
#include "game/input/touch_handler_interface.h"

namespace vb::test {

using Lines = std::vector<std::string>;

// Writes "label.kind id" for each call it receives.
class TouchRecorder : public TouchHandlerInterface {
  VB_COMPONENT(TouchRecorder, TouchHandlerInterface)
 public:
  std::string label = "iface";
  // Not owned. While it is null, note() drops the call, so a recorder may exist and be subscribed
  // before a test points it at a list.
  Lines* log = nullptr;
  void onTouchBegan(int id, Vec2) override { note("began", id); }
  // The lower-case t is the interface's own spelling; with override, any other spelling would fail
  // to compile instead of silently never being called.
  void ontouchStationary(int id, Vec2) override { note("stationary", id); }
  void onTouchMoved(int id, Vec2) override { note("moved", id); }
  void onTouchEnded(int id, Vec2) override { note("ended", id); }
  void onTouchPressed(int id, Vec2) override { note("pressed", id); }

 private:
  void note(const char* kind, int id) {
    if (log) log->push_back(label + "." + kind + " " + std::to_string(id));
  }
};

VB_REFLECT(TouchRecorder) {}

namespace {

class HubTouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An orthographic size of 3 shows 6 units over 600 pixels, so the centre pixel (400, 300) is
    // the world origin and pixel (700, 300) is (3, 0). The pixel positions in the tests below
    // depend on these numbers.
    Screen::set(800, 600, 1);
    input = world.addSystem<Input>();
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 3;  // 100 pixels a unit
    handler = world.createObject("Minigame")->addComponent<TouchHandler>();
  }
  // Subscribes a named recorder to every list and callback of the handler.
  void listenAll(TouchDispatch& d) {
    // The event lists log plain names and the callback slots log names ending in "Callback", so
    // one log shows how the two kinds interleave. The id joins the dispatcher with the name, which
    // gives every subscription a key of its own.
    auto add = [&](Event<int, Vec2>& e, const std::string& name) {
      // The name is captured by value: the reference is to a temporary string that is gone long
      // before the event fires.
      e.add(ListenerId{&d, name}, [this, name](int id, Vec2) { log.push_back(name + " " + std::to_string(id)); });
    };
    add(d.touchBegan, "touchBegan");
    add(d.touchStationary, "touchStationary");
    add(d.touchMoved, "touchMoved");
    add(d.touchEnded, "touchEnded");
    add(d.touchPressed, "touchPressed");
    auto cb = [this](const std::string& name) {
      return [this, name](int id, Vec2) { log.push_back(name + " " + std::to_string(id)); };
    };
    d.onTouchBegan(cb("beganCallback"));
    d.onTouchStationary(cb("stationaryCallback"));
    d.onTouchMoved(cb("movedCallback"));
    d.onTouchEnded(cb("endedCallback"));
    d.onTouchPressed(cb("pressedCallback"));
  }
  // Injected input reaches the listeners when a frame runs, so a test injects first and then calls
  // this. Several injections before one call arrive in the same frame.
  void frame() { world.runFrame(1 / 60.0f); }

  World world;
  Input* input = nullptr;
  TouchHandler* handler = nullptr;
  Lines log;
};

// calls is the complete expected log, so an extra call fails a case just as a missing one does.
struct OrderCase {
  TouchPhase phase;
  Lines calls;
};

class HubTouchOrderTest : public HubTouchTest, public ::testing::WithParamInterface<OrderCase> {};

// Calls dispatch directly and runs no frame, so the order comes from the dispatch alone, with no
// input or subscription step in between. The recorder writes to the same log as the listeners,
// which places the interface's call among theirs.
TEST_P(HubTouchOrderTest, DispatchOrder) {
  listenAll(*handler);
  auto* single = world.createObject("Single")->addComponent<TouchRecorder>();
  single->log = &log;
  handler->setTouchHandlerInterface(single);
  handler->dispatch(0, {1, 2}, GetParam().phase);
  EXPECT_EQ(log, GetParam().calls);
}

// Began runs the callback before the list; in the other reported phases the list comes first.
// Moved and Stationary are wrapped in a press: touchPressed opens and pressedCallback follows the
// phase's own callback. The single interface hears began, moved and ended, but neither pressed nor
// stationary. Canceled reaches nobody. Test names are the phase's integer value.
INSTANTIATE_TEST_SUITE_P(
    Phases, HubTouchOrderTest,
    ::testing::Values(OrderCase{TouchPhase::Began, {"beganCallback 0", "touchBegan 0", "iface.began 0"}},
                      OrderCase{
                          TouchPhase::Moved,
                          {"touchPressed 0", "touchMoved 0", "movedCallback 0", "pressedCallback 0", "iface.moved 0"}},
                      OrderCase{TouchPhase::Stationary,
                                {"touchPressed 0", "touchStationary 0", "stationaryCallback 0", "pressedCallback 0"}},
                      OrderCase{TouchPhase::Ended, {"touchEnded 0", "endedCallback 0", "iface.ended 0"}},
                      OrderCase{TouchPhase::Canceled, {}}),
    [](const auto& info) { return std::to_string(static_cast<int>(info.param.phase)); });

TEST_F(HubTouchTest, TouchesReachListenersAsWorldPoints) {
  // Starts away from the expected (1, 1), so a listener that is never called fails the test too.
  Vec2 got{-1, -1};
  handler->touchBegan.add(ListenerId{handler, "p"}, [&](int, Vec2 p) { got = p; });
  input->injectDown(1, {500, 400});  // 100 pixels right of and above the centre
  frame();
  EXPECT_NEAR(got.x, 1, 1e-4);
  EXPECT_NEAR(got.y, 1, 1e-4);
}

// The number given to injectDown names a pointer, not the finger id the listeners see. Pointer 3
// gets id 0 once pointers 1 and 2 have lifted, and pointer 4 gets id 1 because pointer 3 still
// holds 0. Without multitouch the handler goes by that id: id 1 is ignored for its whole life.
TEST_F(HubTouchTest, OnlyTheFirstFingerWithoutMultitouch) {
  handler->touchBegan.add(ListenerId{handler, "b"},
                          [&](int id, Vec2) { log.push_back("began " + std::to_string(id)); });
  handler->touchEnded.add(ListenerId{handler, "e"},
                          [&](int id, Vec2) { log.push_back("ended " + std::to_string(id)); });
  input->injectDown(1, {100, 100});
  input->injectDown(2, {200, 100});  // id 1
  frame();
  input->injectUp(1, {100, 100});
  frame();
  // Finger id 1 is now alone on the screen. This frame gives it the chance to be taken for the
  // first finger, and the log must show no began for it.
  frame();
  input->injectUp(2, {200, 100});  // id 1 still, after the first finger lifted
  frame();
  input->injectDown(3, {300, 100});  // id 0 again
  frame();
  EXPECT_EQ(log, (Lines{"began 0", "ended 0", "began 0"}));

  log.clear();
  // Pointer 3 still rests as id 0, but this test logs began and ended alone, so pointer 4's began
  // is the one new line.
  handler->multitouch = true;
  input->injectDown(4, {400, 100});  // id 1
  frame();
  EXPECT_EQ(log, (Lines{"began 1"}));
}

TEST_F(HubTouchTest, InactiveHandlerReadsNothingAndResumesWithoutBegan) {
  listenAll(*handler);
  input->injectDown(1, {100, 100});
  frame();
  handler->SetActive(false);
  log.clear();
  input->injectMove(1, {150, 100});
  // Two frames, so that the move is over and the finger rests at its new place while the handler
  // is off. Switching on then reports stationary rather than a late moved, and no second began for
  // a finger already known.
  frame();
  frame();
  EXPECT_TRUE(log.empty());
  handler->SetActive(true);
  frame();
  EXPECT_EQ(log, (Lines{"touchPressed 0", "touchStationary 0", "stationaryCallback 0", "pressedCallback 0"}));
  log.clear();
  handler->SetActive(false);
  input->injectUp(1, {150, 100});
  // The lift is over before the handler is switched on again, so the touchEnded expected below
  // comes from the handler noticing that a finger it had reported is gone.
  frame();
  frame();
  EXPECT_TRUE(log.empty()) << "nothing while off, not even the Ended";
  handler->SetActive(true);
  frame();
  EXPECT_EQ(log, (Lines{"touchEnded 0", "endedCallback 0"})) << "switched on, it lets go of the lifted finger";
  log.clear();
  frame();
  EXPECT_TRUE(log.empty()) << "once";
}

TEST_F(HubTouchTest, CanceledTouchReportsNoEnded) {
  listenAll(*handler);
  input->injectDown(1, {100, 100});
  frame();
  log.clear();
  input->injectCancel(1);
  frame();
  // The second frame matters: a finger that was reported and then vanished gets a late Ended in
  // the test above. A canceled one must be forgotten, or that release would show up here.
  frame();
  EXPECT_TRUE(log.empty());
}

TEST_F(HubTouchTest, MouseIsFingerTenWithMovedInThePressFrame) {
  // Without a desktop build there is no mouse to read, so the expected lines could not appear.
  if (!isDesktopBuild()) GTEST_SKIP();
  listenAll(*handler);
  input->injectMouseDown({300, 300});
  frame();
  // The press frame delivers two phases in a row, Began's two lines and then Moved's four,
  // although the pointer stayed at (300, 300). A touch gets just its Began in that frame. No
  // single interface is set here, so no "iface" lines appear.
  EXPECT_EQ(log, (Lines{"beganCallback 10", "touchBegan 10", "touchPressed 10", "touchMoved 10", "movedCallback 10",
                        "pressedCallback 10"}));
  log.clear();
  frame();  // held, not moved
  EXPECT_EQ(log, (Lines{"touchPressed 10", "touchStationary 10", "stationaryCallback 10", "pressedCallback 10"}));
  log.clear();
  input->injectMouseUp({300, 300});
  frame();
  EXPECT_EQ(log, (Lines{"touchEnded 10", "endedCallback 10"}));
}

TEST_F(HubTouchTest, RemovingAListenerInsideItsHandlerLetsTheOthersRun) {
  // Kept in a variable because the listener removes itself with the same id it was added under;
  // the lambda refers to it, so it has to outlive both dispatches.
  ListenerId first{handler, "first"};
  handler->touchBegan.add(first, [&](int, Vec2) {
    log.push_back("first");
    handler->touchBegan.remove(first);
  });
  handler->touchBegan.add(ListenerId{handler, "second"}, [&](int, Vec2) { log.push_back("second"); });
  // The first dispatch logs both listeners even though the list shrinks while it is being walked;
  // the second logs "second" alone. That makes three lines in total.
  handler->dispatch(0, {}, TouchPhase::Began);
  handler->dispatch(0, {}, TouchPhase::Began);
  EXPECT_EQ(log, (Lines{"first", "second", "second"}));
}

class HubSharedTouchTest : public HubTouchTest {
 protected:
  void SetUp() override {
    HubTouchTest::SetUp();
    TouchHandlerExtended::Init();
    // A plain pointer that does not notice the dispatcher being destroyed; the test that adds a
    // second dispatcher therefore compares it with instance again.
    shared = TouchHandlerExtended::instance.get();
  }
  TouchHandlerExtended* shared = nullptr;
};

TEST_F(HubSharedTouchTest, SubscribedObjectsGetPressedBeforeAnyMoved) {
  ASSERT_TRUE(shared);
  TouchHandlerExtended::Init();  // a live instance: nothing new
  EXPECT_EQ(world.findAllOfType<TouchHandlerExtended>().size(), 1u);
  auto* a = world.createObject("A")->addComponent<TouchRecorder>();
  auto* b = world.createObject("B")->addComponent<TouchRecorder>();
  a->label = "a";
  b->label = "b";
  a->log = b->log = &log;
  frame();  // start: both subscribe
  input->injectDown(1, {100, 100});
  input->injectDown(2, {200, 100});
  frame();
  input->injectMove(2, {220, 100});
  frame();
  // Fingers are reported one after the other, and for one finger each kind goes to both
  // subscribers before the next kind starts. Unlike the single interface, subscribers do get
  // pressed and stationary.
  EXPECT_EQ(log, (Lines{"a.began 0", "b.began 0", "a.began 1", "b.began 1",                // every finger
                        "a.pressed 0", "b.pressed 0", "a.stationary 0", "b.stationary 0",  // resting finger
                        "a.pressed 1", "b.pressed 1", "a.moved 1", "b.moved 1"}));
  input->injectUp(1, {100, 100});
  input->injectUp(2, {220, 100});
  frame();
  // Both fingers are up by now, so the direct dispatch below is the sole source of new lines. The
  // destroyed recorder must have left the subscriptions, or the dispatch would call into a dead
  // component.
  a->object().destroy();
  frame();
  log.clear();
  // An Ended for id 3 is passed on although no Began for it came before: dispatch itself does not
  // check the sequence.
  shared->dispatch(3, {}, TouchPhase::Ended);
  EXPECT_EQ(log, (Lines{"b.ended 3"}));
}

// The corner button captures a finger, the dispatcher is switched off while the gate is open, and
// the finger lifts unseen; switched back on, the dispatcher lets the button go, and the next tap
// (also by a new finger with the lifted one's id) is the icon's.
TEST_F(HubSharedTouchTest, FingersLiftedWhileSwitchedOffAreReleasedWhenSwitchedBackOn) {
  PhysicsSystem::of(world);
  auto touchable = [&](const char* name, Vec3 at) {
    Object* o = world.createObject(name);
    o->transform().setLocalPosition(at);
    o->addComponent<BoxCollider2D>();
    return o->addComponent<TouchGameObject>();
  };
  TouchGameObject* corner = touchable("Corner", {-2, 2, 0});  // pixels (200, 500)
  TouchGameObject* icon = touchable("Icon", {0, 0, 0});       // pixels (400, 300)
  int iconCaptures = 0, cornerReleases = 0;
  icon->onTouchBegan([&](int, Vec2) { ++iconCaptures; });
  corner->onTouchEnded([&](int, Vec2) { ++cornerReleases; });
  frame();  // start: both subscribe

  struct Pointer {
    const char* what;
    bool mouse;
    bool heldAtSwitchOn;  // a new finger with the same id rests when the dispatcher comes back
  };
  // The rounds share one world, so a finger still captured at the end of one would spoil the next.
  // The empty fingerIds() at the end of the body guards against that.
  for (Pointer p :
       {Pointer{"finger", false, false}, Pointer{"finger id used again", false, true}, Pointer{"mouse", true, false}}) {
    if (p.mouse && !isDesktopBuild()) continue;
    SCOPED_TRACE(p.what);
    iconCaptures = cornerReleases = 0;
    // Finger rounds use pointer 1, which gets id 0; the mouse reports kMouseFingerId. Both run the
    // same steps, so id below is what the capturing object must hold.
    auto down = [&](Vec2 px) { p.mouse ? input->injectMouseDown(px) : input->injectDown(1, px); };
    auto up = [&](Vec2 px) { p.mouse ? input->injectMouseUp(px) : input->injectUp(1, px); };
    const int id = p.mouse ? kMouseFingerId : 0;

    down({200, 500});
    frame();
    ASSERT_EQ(corner->touchFingerId(), id);
    shared->active = false;  // the gate opens
    up({200, 500});
    frame();
    if (p.heldAtSwitchOn) {
      input->injectDown(2, {600, 100});  // id 0 again, away from both
      frame();
    }
    // Lets the new finger's Began pass while the dispatcher is off. At switch-on it merely rests
    // with id 0, the very id the corner still holds, so a check for "is id 0 down" would wrongly
    // keep the corner captured.
    frame();
    EXPECT_EQ(corner->touchFingerId(), id) << "nothing is read while off";
    shared->active = true;  // the gate closes
    frame();
    EXPECT_EQ(corner->touchFingerId(), -1);
    EXPECT_EQ(cornerReleases, 1);
    if (p.heldAtSwitchOn) {
      // Lifted away from both objects: this must not count as another release of the corner, which
      // the later check for exactly 1 confirms.
      input->injectUp(2, {600, 100});
      frame();
    }

    down({400, 300});
    frame();
    EXPECT_EQ(icon->touchFingerId(), id);
    up({400, 300});
    frame();
    EXPECT_EQ(iconCaptures, 1) << "the next tap reaches the icon";
    EXPECT_EQ(cornerReleases, 1);
    EXPECT_TRUE(TouchHandlerInterface::fingerIds().empty());
  }
}

TEST_F(HubSharedTouchTest, ASecondSharedDispatcherDestroysItself) {
  auto* second = world.createObject("Another")->addComponent<TouchHandlerExtended>();
  // Destruction is queued, so it has to be carried out before counting. The pointer to the second
  // dispatcher may not be used after this.
  world.flushDestroys();
  EXPECT_EQ(TouchHandlerExtended::instance.get(), shared);
  EXPECT_EQ(world.findAllOfType<TouchHandlerExtended>().size(), 1u);
  (void)second;
}

TEST_F(HubSharedTouchTest, DestroyGivesBackTheCapturedFinger) {
  // The list is shared by all touch objects and outlives this test's world, so it is cleared both
  // before and after.
  auto& ids = TouchHandlerInterface::fingerIds();
  ids.clear();
  class Capturing : public TouchRecorder {
   public:
    // Does by hand what capturing a finger does: remembers the id and enters it in the shared
    // list. Destroying the object must undo both halves.
    void capture(int id) {
      actualTouchFingerId = id;
      fingerIds().push_back(id);
    }
  };
  auto* c = world.createObject("C")->addComponent<Capturing>();
  // Stands for another holder of the same id. With the capture the list is {4, 4}; removing by
  // value without stopping at the first match would empty it.
  ids.push_back(4);
  c->capture(4);
  c->object().destroy();
  world.flushDestroys();
  EXPECT_EQ(ids, (std::vector<int>{4})) << "only the first equal entry goes";
  ids.clear();
}

// Two objects of the same name with a collider on one: touching it raises both.
TEST_F(HubTouchTest, TouchEventMatchesByName) {
  PhysicsSystem::of(world);
  Lines events;
  // Both objects are named "Star", and the name is what links the second, which has no collider,
  // to a touch on the first. Labels are copied into the listeners because the parameter is gone
  // when they run.
  auto target = [&](const std::string& label, bool collider, Vec3 at) {
    Object* o = world.createObject("Star");
    o->transform().setLocalPosition(at);
    if (collider) o->addComponent<BoxCollider2D>();
    auto* e = o->addComponent<TouchEvent>();
    e->onTouchBegan.addListener([&events, label] { events.push_back(label + " began"); });
    e->onTouchPressed.addListener([&events, label] { events.push_back(label + " pressed"); });
    e->onTouchEnded.addListener([&events, label] { events.push_back(label + " ended"); });
    e->onTouchClick.addListener([&events, label] { events.push_back(label + " click"); });
    return e;
  };
  TouchEvent* one = target("one", true, {0, 0, 0});
  target("two", false, {2, 0, 0});
  frame();  // start: TouchHandler::Init and subscriptions
  ASSERT_TRUE(TouchHandler::instance);
  input->injectDown(1, {400, 300});  // the world origin
  frame();
  frame();
  input->injectUp(1, {400, 300});
  frame();
  // Three frames: began, then pressed while held, then the lift. The lift is handled object by
  // object, ended and click together, so "one click" comes before "two ended".
  EXPECT_EQ(events, (Lines{"one began", "two began", "one pressed", "two pressed", "one ended", "one click",
                           "two ended", "two click"}));
  EXPECT_EQ(one->fingerId, -1);

  events.clear();
  input->injectDown(2, {400, 300});
  frame();
  // Pixel 700 is 3 units right of the origin. Leaving the collider ends the touch at once, without
  // a click and without a pressed in that frame, and frees fingerId although the finger is still
  // down.
  input->injectMove(2, {700, 300});  // off the object: the capture ends
  frame();
  EXPECT_EQ(events, (Lines{"one began", "two began", "one ended", "two ended"}));
  EXPECT_EQ(one->fingerId, -1);
}

}  // namespace
}  // namespace vb::test
