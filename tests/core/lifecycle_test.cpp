#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"

namespace vb {
namespace {

std::vector<std::string>* gLog = nullptr;

class Recorder : public Component {
  VB_COMPONENT(Recorder, Component)
 public:
  std::string label = "r";
  void note(const std::string& what) {
    if (gLog) gLog->push_back(label + "." + what);
  }

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onUpdate() override { note("update"); }
  void onLateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};
VB_REFLECT(Recorder) { r.field("label", &Recorder::label); }

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> log;
  World world;
};

TEST_F(LifecycleTest, CreateAndEnableRunInsideAddStartBeforeFirstUpdate) {
  Object* o = world.createObject("a");
  auto* r = o->addComponent<Recorder>();
  EXPECT_EQ(log, (std::vector<std::string>{"r.create", "r.enable"}));
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update", "r.late"}));
  EXPECT_TRUE(r->started());
}

TEST_F(LifecycleTest, HiddenObjectGetsCreateOnFirstShow) {
  Object* parent = world.createObject("parent");
  parent->setActive(false);
  Object* child = world.createObject("child", parent);
  child->addComponent<Recorder>();
  EXPECT_TRUE(log.empty());
  parent->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r.create", "r.enable"}));
  log.clear();
  parent->setActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"r.disable"}));
  log.clear();
  world.runFrame(1 / 60.0f);
  EXPECT_TRUE(log.empty()) << "hidden objects get no updates";
}

}  // namespace
}  // namespace vb
