#include <gtest/gtest.h>

#include "tests/core/fixtures.h"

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
  o->destroy();
  EXPECT_FALSE(handle) << "a handle reads as none from the destroy call on";
  EXPECT_EQ(world.find("doomed"), nullptr);
  EXPECT_TRUE(journal().empty()) << "nothing is torn down before the end of the frame";
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(journal(), (Lines{"r.disable", "r.destroy"}));
  EXPECT_TRUE(world.roots().empty());
}

TEST(WorldTeardown, ObjectsStillAliveAreDestroyedWithTheirCallbacks) {
  journal().clear();
  {
    World world;
    Object* shown = world.createObject("shown");
    shown->addComponent<Recorder>()->label = "shown";
    Object* hidden = world.createObject("hidden");
    hidden->setActive(false);
    world.runFrame(1 / 60.0f);
    hidden->addComponent<Recorder>()->label = "hidden";
    journal().clear();
  }
  EXPECT_EQ(journal(), (Lines{"shown.disable", "shown.destroy"}))
      << "a component never created gets no destroy; a live one is told, so statics it set can be cleared";
}

TEST_F(DestroyTest, ChildrenGoWithTheirParentAndTheirHandlesReadNone) {
  Object* parent = world.createObject("parent");
  Object* child = world.createObject("child", parent);
  auto* r = child->addComponent<Recorder>();
  r->label = "child";
  Handle<Recorder> component(r);
  Handle<Object> childHandle(child);
  parent->destroy();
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
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(DestroyTest, ObjectNeverShownGetsNoDestroyHook) {
  Object* o = world.createObject("o");
  o->setActive(false);
  o->addComponent<Recorder>();
  o->destroy();
  world.flushDestroys();
  EXPECT_TRUE(journal().empty());
}

}  // namespace
}  // namespace vb::test

#include "engine/scene/reflect_impl.h"
VB_REFLECT(vb::test::DestroysOtherOnDestroy) {}
