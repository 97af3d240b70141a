/*
 * Pins down the order in which component hooks run as objects are created, hidden, shown, moved
 * and destroyed, and how execution order and additions made in the middle of a frame affect it.
 * Many of the tests add journal-writing components, run frames and compare the whole journal, so
 * an extra or missing hook fails just as a wrong order does. The last parts cover systems added
 * while a frame ends and the frame time that each kind of hook sees.
 */
#include <gtest/gtest.h>

#include "tests/core/fixtures.h"

namespace vb::test {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  World world;
};

TEST_F(LifecycleTest, CreateAndEnableRunInsideAddStartBeforeFirstUpdate) {
  Object* o = world.createObject("a");
  auto* r = o->addComponent<Recorder>();
  EXPECT_EQ(journal(), (Lines{"r.create", "r.enable"}));
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(journal(), (Lines{"r.create", "r.enable", "r.start", "r.update"}));
  EXPECT_TRUE(r->started());
}

TEST_F(LifecycleTest, StartsAndUpdatesFollowOrderOfFirstEnable) {
  Object* hidden = world.createObject("hidden");
  // Hidden before the component is added, so create and enable wait until the object is shown
  // further down.
  hidden->setActive(false);
  hidden->addComponent<Recorder>()->label = "late";
  world.createObject("b")->addComponent<Recorder>()->label = "b";
  hidden->setActive(true);  // enabled after b, so starts after b
  // Drops the create and enable lines. Those of b even carry the default label "r", because they
  // ran inside addComponent, before the label was set.
  journal().clear();
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(journal(), (Lines{"b.start", "late.start", "b.update", "late.update"}));
}

TEST_F(LifecycleTest, HidingDisablesStopsUpdatesAndShowingEnablesAgainWithoutSecondCreate) {
  Object* parent = world.createObject("parent");
  parent->setActive(false);
  Object* child = world.createObject("child", parent);
  auto* r = child->addComponent<Recorder>();
  EXPECT_TRUE(journal().empty()) << "nothing runs on a hidden object";
  parent->setActive(true);
  // Over the three frames: shown gives create, enable, start, update; hidden gives disable and a
  // frame without an update; shown again gives enable and update, with no second create or start.
  // That makes two updates.
  world.runFrame(1 / 60.0f);
  parent->setActive(false);
  world.runFrame(1 / 60.0f);
  parent->setActive(true);
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(journal(), (Lines{"r.create", "r.enable", "r.start", "r.update", "r.disable", "r.enable", "r.update"}));
  EXPECT_EQ(r->updates, 2);
  EXPECT_FALSE(child->activeInHierarchy() && !parent->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
  Object* o = world.createObject("a");
  o->setActive(false);
  auto* r = o->addComponent<Recorder>();
  // Disabled while the object is still hidden, so showing the object runs create alone. Enable and
  // start wait until the component itself is enabled.
  r->setEnabled(false);
  o->setActive(true);
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(journal(), (Lines{"r.create"}));
  r->setEnabled(true);
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(journal(), (Lines{"r.create", "r.enable", "r.start", "r.update"}));
}

TEST_F(LifecycleTest, StartIsSkippedForComponentDestroyedBeforeIt) {
  Object* o = world.createObject("a");
  auto* r = o->addComponent<Recorder>();
  // Destroyed before the first frame, so start never runs. It had been enabled inside
  // addComponent, so disable still comes before destroy.
  r->destroy();
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(journal(), (Lines{"r.create", "r.enable", "r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, LookupsByBaseTypeWorkOnHiddenObjectsButFindsSeeActiveOnly) {
  Object* hub = world.createObject("hub");
  Object* menu = world.createObject("menu", hub);
  menu->setTag("Menu");
  menu->addComponent<MenuController>();
  menu->setActive(false);
  ASSERT_NE(menu->getComponent<Controller>(), nullptr);
  EXPECT_EQ(menu->getComponent<Controller>()->kind(), "menu");
  // The search through children passes over hidden objects unless true is given, while
  // getComponent on the hidden object itself finds the component without that.
  EXPECT_EQ(hub->getComponentInChildren<Controller>(), nullptr);
  EXPECT_NE(hub->getComponentInChildren<Controller>(true), nullptr);
  EXPECT_EQ(world.find("menu"), nullptr);
  EXPECT_EQ(world.findWithTag("Menu"), nullptr);
  EXPECT_EQ(hub->find("menu"), menu) << "paths from a parent include hidden children";
  menu->setActive(true);
  EXPECT_EQ(world.find("menu"), menu);
  EXPECT_EQ(world.findFirstOfType<Controller>(), menu->getComponent<MenuController>());
}

TEST_F(LifecycleTest, ReparentingUnderHiddenParentDisables) {
  Object* hidden = world.createObject("hidden");
  hidden->setActive(false);
  Object* o = world.createObject("o");
  o->addComponent<Recorder>();
  // The recorder was enabled until now, so the move itself writes the disable line, with no frame
  // needed.
  o->setParent(hidden);
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_EQ(journal(), (Lines{"r.create", "r.enable", "r.disable"}));
  EXPECT_EQ(hidden->child(0), o);
}

class SelfHider : public Component {
  VB_COMPONENT(SelfHider, Component)
 protected:
  void onCreate() override { object().setActive(false); }
};

TEST_F(LifecycleTest, ObjectHiddenByItsOwnCreateSkipsTheRest) {
  Object* o = world.createObject("o");
  o->setActive(false);
  // Added before the recorder, because its create must hide the object before the recorder's turn
  // comes. The recorder then gets no hook at all, not even create.
  o->addComponent<SelfHider>();
  o->addComponent<Recorder>();
  o->setActive(true);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_TRUE(journal().empty());
}

}  // namespace
}  // namespace vb::test

#include "engine/scene/reflect_impl.h"
VB_REFLECT(vb::test::SelfHider) {}

namespace vb::test {
namespace {

class EarlyService : public Recorder {
  VB_COMPONENT(EarlyService, Recorder)
 public:
  // Lower values run first, so -100 goes ahead of plain recorders, which keep the inherited order.
  int executionOrder() const override { return -100; }
};

TEST(ExecutionOrderTest, ServicesStartAndUpdateBeforeComponentsEnabledEarlier) {
  // This test has no fixture, so it clears the journal itself. The second clear, after set-up,
  // leaves only the lines of the frame.
  journal().clear();
  World world;
  world.createObject("icon")->addComponent<Recorder>()->label = "icon";
  // Enabled between two plain recorders, so only its execution order can bring it to the front.
  // The other two keep the order in which they were enabled.
  world.createObject("root")->addComponent<EarlyService>()->label = "root";
  world.createObject("menu")->addComponent<Recorder>()->label = "menu";
  journal().clear();
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(journal(), (std::vector<std::string>{"root.start", "icon.start", "menu.start", "root.update", "icon.update",
                                                 "menu.update"}));
}

}  // namespace
}  // namespace vb::test

VB_REFLECT(vb::test::EarlyService) {}

namespace vb::test {
namespace {

// Adds another system the first time the frame ends, as rooms that make theirs on first use do.
class AddsASystem : public System {
 public:
  int* added;
  explicit AddsASystem(int* counter) : added(counter) {}
  void onFrameEnd(World& world) override {
    // The counter belongs to the test and limits this to one time. Without the check, the second
    // frame would add eight more systems and the final count would be 2.
    if (*added == 0) {
      ++*added;
      for (int i = 0; i < 8; ++i) world.addSystem<System>();
    }
  }
};

TEST(SystemsTest, ASystemAddedWhileTheFrameEndsIsSafe) {
  World world;
  int added = 0;
  world.addSystem<AddsASystem>(&added);
  world.runFrame(1 / 60.0f);
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(added, 1);
}

}  // namespace
}  // namespace vb::test

namespace vb::test {
namespace {

// Adds an early service on a new object, once: from its start or from its first update.
class ServiceSpawner : public Recorder {
  VB_COMPONENT(ServiceSpawner, Recorder)
 public:
  bool fromStart = false;

 protected:
  void onStart() override {
    Recorder::onStart();
    if (fromStart) spawn();
  }
  void onUpdate() override {
    Recorder::onUpdate();
    // The base hook has just raised updates, so 1 means the first update. Without that base call
    // the count would stay at 0 and nothing would be spawned.
    if (!fromStart && updates == 1) spawn();
  }

 private:
  void spawn() {
    Object* o = world().createObject("service");
    o->setActive(false);  // labelled before its create and enable
    o->addComponent<EarlyService>()->label = "svc";
    o->setActive(true);
  }
};

TEST(ExecutionOrderTest, EarlyComponentAddedDuringStartsOrUpdatesStartsOnceAndUpdatesOnceAFrame) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    bool fromStart;
    Lines firstFrame, secondFrame;
  };
  // The service goes ahead only of work that is still to be done. Spawned from a start, it
  // overtakes b but not a and spawner, which have started already, and it then leads the updates
  // of the same frame. Spawned from an update, it gets create and enable at once but waits a frame
  // for its start and first update, while b still updates in its turn.
  const Case cases[] = {
      {"added from a start: starts in the same pass, before the rest still waiting",
       true,
       {"a.start", "spawner.start", "svc.create", "svc.enable", "svc.start", "b.start", "svc.update", "a.update",
        "spawner.update", "b.update"},
       {"svc.update", "a.update", "spawner.update", "b.update"}},
      {"added from an update: starts the next frame, nobody updates twice or is skipped",
       false,
       {"a.start", "spawner.start", "b.start", "a.update", "spawner.update", "svc.create", "svc.enable", "b.update"},
       {"svc.start", "svc.update", "a.update", "spawner.update", "b.update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal().clear();
    World world;
    world.createObject("a")->addComponent<Recorder>()->label = "a";
    auto* spawner = world.createObject("spawner")->addComponent<ServiceSpawner>();
    spawner->label = "spawner";
    // Set before the first frame, because the start hook reads it.
    spawner->fromStart = c.fromStart;
    world.createObject("b")->addComponent<Recorder>()->label = "b";
    journal().clear();
    world.runFrame(1 / 60.0f);
    EXPECT_EQ(journal(), c.firstFrame);
    journal().clear();
    world.runFrame(1 / 60.0f);
    EXPECT_EQ(journal(), c.secondFrame);
  }
}

}  // namespace
}  // namespace vb::test

VB_REFLECT(vb::test::ServiceSpawner) {}

namespace vb::test {
namespace {

// Writes down the frame time each hook sees.
class StepClock : public Component {
  VB_COMPONENT(StepClock, Component)
 public:
  std::vector<float> physicsSteps, updates, lateUpdates;

 protected:
  void onPhysicsStep() override { physicsSteps.push_back(world().time().deltaTime); }
  void onUpdate() override { updates.push_back(world().time().deltaTime); }
  void onLateUpdate() override { lateUpdates.push_back(world().time().deltaTime); }
};

TEST(TimeTest, DeltaTimeIsThePhysicsStepInsidePhysicsStepsAndTheFrameElsewhere) {
  World world;
  auto* clock = world.createObject("clock")->addComponent<StepClock>();
  const float frame = 1 / 30.0f;
  runFrames(world, 3, frame);
  // Asks for at least one step per frame on average. The exact number depends on the fixed step,
  // so the expected vector below takes its length from the recorded one.
  ASSERT_GE(clock->physicsSteps.size(), 3u);
  EXPECT_EQ(clock->physicsSteps, std::vector<float>(clock->physicsSteps.size(), world.time().fixedDeltaTime));
  EXPECT_EQ(clock->updates, std::vector<float>(3, frame));
  EXPECT_EQ(clock->lateUpdates, std::vector<float>(3, frame));
}

}  // namespace
}  // namespace vb::test

VB_REFLECT(vb::test::StepClock) {}
