/*
 * Checks when objects and components are really torn down, and which callbacks they get on the
 * way. A destroy call only marks its target: handles read none at once, while the callbacks and
 * the removal wait for the end of the frame or an explicit flush. Recorder components write each
 * callback to a journal shared by all tests, so the tests clear it after setup and then compare
 * exact lines and their order. Later tests change the hierarchy in the middle of a teardown, to
 * show that nothing escapes, is left behind or is told twice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/fixtures.h"
#include "tests/support/log_capture.h"

namespace vb::test {
namespace {

using Lines = std::vector<std::string>;

class DestroyTest : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  World world;
};

TEST_F(DestroyTest, DestroyIsDeferredToEndOfFrameAndIdempotent) {
  Object* o = world.createObject("doomed");
  o->addComponent<Recorder>();
  Handle<Object> handle(o);
  world.runFrame(1 / 60.0f);
  journal().clear();
  o->destroy();
  // The second call must add nothing: the journal below holds one disable and one destroy.
  o->destroy();
  EXPECT_FALSE(handle) << "a handle reads as none from the destroy call on";
  EXPECT_EQ(world.find("doomed"), nullptr);
  EXPECT_TRUE(journal().empty()) << "nothing is torn down before the end of the frame";
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(journal(), (Lines{"r.disable", "r.destroy"}));
  EXPECT_TRUE(world.roots().empty());
}

TEST(WorldTeardown, ObjectsStillAliveAreDestroyedWithTheirCallbacks) {
  // This test has no fixture, so it clears the shared journal itself.
  journal().clear();
  {
    World world;
    Object* shown = world.createObject("shown");
    shown->addComponent<Recorder>()->label = "shown";
    Object* hidden = world.createObject("hidden");
    hidden->setActive(false);
    world.runFrame(1 / 60.0f);
    // Added while its object is hidden, so it is never created, and the world's end must pass it
    // over.
    hidden->addComponent<Recorder>()->label = "hidden";
    journal().clear();
  }
  // Read after the inner block, because the callbacks under test run in the world's destructor.
  EXPECT_EQ(journal(), (Lines{"shown.disable", "shown.destroy"}))
      << "a component never created gets no destroy; a live one is told, so statics it set can be cleared";
}

TEST_F(DestroyTest, ChildrenGoWithTheirParentAndTheirHandlesReadNone) {
  Object* parent = world.createObject("parent");
  Object* child = world.createObject("child", parent);
  auto* r = child->addComponent<Recorder>();
  // The object is already shown, so create and enable were written under the default label "r".
  // Only later lines carry "child".
  r->label = "child";
  Handle<Recorder> component(r);
  Handle<Object> childHandle(child);
  parent->destroy();
  // Carries out waiting destroys straight away, without running a frame.
  world.flushDestroys();
  EXPECT_FALSE(component);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(journal(), (Lines{"r.create", "r.enable", "child.disable", "child.destroy"}));
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
  Object* o = world.createObject("o");
  auto* a = o->addComponent<Recorder>();
  a->label = "a";
  o->addComponent<Recorder>()->label = "b";
  a->destroy();
  EXPECT_EQ(o->getComponent<Recorder>()->label, "b") << "a component waiting to be destroyed is not found";
  world.flushDestroys();
  EXPECT_EQ(o->components().size(), 1u);
}

// Destroys another object from its own destroy callback, so that a new request arrives while a
// flush is under way. The handle is tested first because the other object may already be gone.
class DestroysOtherOnDestroy : public Component {
  VB_COMPONENT(DestroysOtherOnDestroy, Component)
 public:
  Handle<Object> other;

 protected:
  void onDestroy() override {
    if (other) other->destroy();
  }
};

TEST_F(DestroyTest, DestroyRequestedDuringTeardownIsCarriedOutInTheSameFlush) {
  Object* a = world.createObject("a");
  Object* b = world.createObject("b");
  a->addComponent<DestroysOtherOnDestroy>()->other = b;
  a->destroy();
  world.flushDestroys();
  // Both must be gone after one flush. Working through only the requests known at its start would
  // leave b behind.
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(DestroyTest, ObjectNeverShownGetsNoDestroyHook) {
  Object* o = world.createObject("o");
  // Hidden before the component is added, so no create callback runs, and without one there is no
  // destroy callback to match.
  o->setActive(false);
  o->addComponent<Recorder>();
  o->destroy();
  world.flushDestroys();
  EXPECT_TRUE(journal().empty());
}

TEST_F(DestroyTest, TimedDestroyFallsDueAfterItsSecondsEvenWhenHidden) {
  world.runFrame(1 / 60.0f);
  Object* controller = world.createObject("controller");
  Object* spark = world.createObject("spark", controller);
  auto* r = spark->addComponent<Recorder>();
  Handle<Object> handle(spark);
  spark->destroy(0.5f);
  spark->destroy(2.0f);          // a later one changes nothing
  controller->setActive(false);  // a minigame's Exit hides its controller
  // Cancelling the component's delayed calls and routines must not cancel the destroy, which
  // doesn't belong to them.
  r->cancelInvoke();
  r->stopAllRoutines();
  // Cleared after hiding, which has already written the disable line. That is why only the destroy
  // is expected below.
  journal().clear();
  // Half a second is 30 frames: still alive after 29, gone after the next.
  runFrames(world, 29);
  EXPECT_TRUE(handle) << "not before its time";
  world.runFrame(1 / 60.0f);
  EXPECT_FALSE(handle);
  EXPECT_EQ(controller->childCount(), 0u) << "gone at the end of the frame it fell due in";
  EXPECT_EQ(journal(), (Lines{"r.destroy"})) << "disabled when hidden, destroyed once";
  // Goes 2.5 s past the first request, so the later one of 2 s has also had time to do harm if it
  // were still pending.
  runFrames(world, 120);
  EXPECT_EQ(journal().size(), 1u);
}

TEST_F(DestroyTest, TimedDestroyIsSafeWhenTheObjectGoesSoonerOrTheWorldEnds) {
  Object* parent = world.createObject("parent");
  Object* child = world.createObject("child", parent);
  child->addComponent<Recorder>()->label = "child";
  Object* self = world.createObject("self");
  self->addComponent<Recorder>()->label = "self";
  child->destroy(0.1f);
  self->destroy(0.1f);
  parent->destroy();  // takes the child before its time
  // A plain destroy overtakes the timed one. Both timers would fall due about 6 frames in, with
  // their objects already gone, and 30 frames leave time for that.
  self->destroy();
  runFrames(world, 30);
  EXPECT_TRUE(world.roots().empty());
  // The child's components were created on a shown object, so each is told once.
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "child.destroy"), 1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "self.destroy"), 1);

  journal().clear();
  {
    World w;
    Object* late = w.createObject("late");
    late->addComponent<Recorder>();
    late->destroy(5.0f);
    w.runFrame(1 / 60.0f);
    // Only what the world's destructor does is wanted, with the 5 s timer still pending.
    journal().clear();
  }
  EXPECT_EQ(journal(), (Lines{"r.disable", "r.destroy"})) << "the world's end destroys it once, the timer goes with it";
}

TEST_F(DestroyTest, TimedDestroyOfNoSecondsIsAPlainDestroy) {
  const float seconds[] = {0.0f, -1.0f, std::nanf("")};
  for (float s : seconds) {
    SCOPED_TRACE(s);
    Object* o = world.createObject("o");
    Handle<Object> handle(o);
    LogCapture log;
    o->destroy(s);
    // The two sides must match: a warning for the value that is not a number, and none for zero or
    // a negative delay.
    EXPECT_EQ(log.has("'o'"), std::isnan(s)) << "a delay that is not a number is named in a warning";
    EXPECT_FALSE(handle) << "waiting for the end of this frame";
    world.runFrame(1 / 60.0f);
    EXPECT_TRUE(world.roots().empty());
  }
}

// Moves its object under `to` (none: to the root) when it is disabled.
class Leaver : public Recorder {
  VB_COMPONENT(Leaver, Recorder)
 public:
  Object* to = nullptr;

 protected:
  void onDisable() override {
    // The base class writes its journal line first, so the disable is on record before the move.
    Recorder::onDisable();
    // Runs while the parent is being torn down, so the parent's list of children changes under the
    // code walking it.
    object().setParent(to);
  }
};

// Once its parent is told to die, a child can't be saved by moving it. Each case moves it at a
// different moment or to a different place, then checks the order of callbacks and what is left in
// the world.
TEST_F(DestroyTest, ObjectsMovedOutOfADyingParentAreDestroyedAndSiblingsStillTold) {
  struct Case {
    const char* what;
    bool toKeeper;     // moved under a live object rather than to the root
    bool beforeFlush;  // moved after the destroy call instead of in its own onDisable
    Lines told;
  };
  // A move made in onDisable leaves the order alone: the leaver is finished before its sibling.
  const Lines leaverFirst{"leaver.disable", "leaver.destroy", "sibling.disable", "sibling.destroy"};
  const Case cases[] = {
      {"to the root from its onDisable", false, false, leaverFirst},
      {"under a live object from its onDisable", true, false, leaverFirst},
      {"under a live object before the flush: after the parent's subtree",
       true,
       true,
       {"sibling.disable", "sibling.destroy", "leaver.disable", "leaver.destroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal().clear();
    World w;
    Object* keeper = w.createObject("keeper");
    Object* parent = w.createObject("parent");
    Object* leaver = w.createObject("leaver", parent);
    leaver->setActive(false);  // labelled before its create
    auto* l = leaver->addComponent<Leaver>();
    l->label = "leaver";
    if (c.toKeeper) l->to = keeper;
    leaver->setActive(true);
    Object* sibling = w.createObject("sibling", parent);
    sibling->setActive(false);
    sibling->addComponent<Recorder>()->label = "sibling";
    sibling->setActive(true);
    Handle<Object> leaverHandle(leaver);
    journal().clear();

    parent->destroy();
    if (c.beforeFlush) {
      // With no target set, the leaver's onDisable moves it on to the root, so this case changes
      // its parent twice: under the keeper here, then out again during the flush.
      l->to = nullptr;
      // The leaver was already marked by the parent's destroy. It still dies, but after the
      // parent's subtree, since it is no longer part of it.
      leaver->setParent(keeper);
    }
    w.flushDestroys();
    EXPECT_EQ(journal(), c.told);
    EXPECT_FALSE(leaverHandle);
    // Comparing the whole list catches a leaver left at the root as well as a parent that was not
    // removed.
    EXPECT_EQ(w.roots(), std::vector<Object*>{keeper}) << "nothing of the dying parent stays behind";
    EXPECT_EQ(keeper->childCount(), 0u);
    w.runFrame(1 / 60.0f);
    // The journal isn't cleared after the flush, so a repeated callback in the extra frame would
    // push the count above 4.
    EXPECT_EQ(journal().size(), 4u) << "no callback runs twice";
  }
}

// Moves another object under its own object when it is disabled.
class Gatherer : public Component {
  VB_COMPONENT(Gatherer, Component)
 public:
  Object* stray = nullptr;

 protected:
  // Adds a child to an object that is already being torn down.
  void onDisable() override { stray->setParent(&object()); }
};

// The stray is a live root that nobody asked to destroy. Being pulled under the dying parent is
// enough to take it along, with its callbacks run in the usual order.
TEST_F(DestroyTest, ObjectMovedUnderADyingParentInItsCallbacksDiesWithIt) {
  Object* parent = world.createObject("parent");
  Object* stray = world.createObject("stray");
  stray->setActive(false);
  stray->addComponent<Recorder>()->label = "stray";
  stray->setActive(true);
  parent->addComponent<Gatherer>()->stray = stray;
  Handle<Object> handle(stray);
  journal().clear();
  parent->destroy();
  world.flushDestroys();
  EXPECT_FALSE(handle);
  // The gatherer writes nothing to the journal, so only the stray's two lines appear.
  EXPECT_EQ(journal(), (Lines{"stray.disable", "stray.destroy"}));
  EXPECT_TRUE(world.roots().empty());
}

}  // namespace
}  // namespace vb::test

#include "engine/scene/reflect_impl.h"
// The bodies are empty because these types list no fields: the tests set their pointers directly.
// They stand outside the namespaces and so use full type names.
VB_REFLECT(vb::test::DestroysOtherOnDestroy) {}
VB_REFLECT(vb::test::Leaver) {}
VB_REFLECT(vb::test::Gatherer) {}
