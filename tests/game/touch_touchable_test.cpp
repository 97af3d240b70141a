// TouchGameObject: captures and releases as touch scripts, under UI and through
// it, sliding in, two fingers, and a finger passing from one object to another.
#include <gtest/gtest.h>

#include <cmath>

#include "game/input/touch_game_object.h"
#include "tests/game/touch_fixture.h"

namespace vb::test {
namespace {

// One step of a touch script: a finger goes down ('d'), moves ('m') or lifts ('u')
// at a world point, or nothing happens ('-'); a frame runs; `expect` is what the
// touchables reported during it ("A+0": A captured by finger 0, "A-0": released).
struct Step {
  char op;
  int finger;
  Vec2 at;
  Lines expect;
};

struct Script {
  std::string name;
  bool panelOverA = false;
  bool throughUI = false;
  bool fromOut = true;
  // B subscribes before A, so it hears each report first.
  bool bListensFirst = false;
  std::vector<Step> script;
  friend void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }
};

// A at (-2, 0), B at (2, 0), both 1 x 1; the point between them is empty.
constexpr Vec2 kA{-2, 0}, kB{2, 0}, kNowhere{0, 2};

class TouchableScriptTest : public TouchTest, public ::testing::WithParamInterface<Script> {
 protected:
  TouchGameObject* touchable(const std::string& name, Vec2 at) {
    auto* t = box(name, at)->addComponent<TouchGameObject>();
    t->onTouchBegan([this, name](int id, Vec2) { log.push_back(name + "+" + std::to_string(id)); });
    t->onTouchEnded([this, name](int id, Vec2) { log.push_back(name + "-" + std::to_string(id)); });
    return t;
  }
  Lines log;
};

TEST_P(TouchableScriptTest, Reports) {
  const Script& s = GetParam();
  TouchGameObject* a = nullptr;
  if (s.bListensFirst) {
    touchable("B", kB);
    frame();
    a = touchable("A", kA);
  } else {
    a = touchable("A", kA);
    frame();
    touchable("B", kB);
  }
  a->touchFromOut = s.fromOut;
  a->setThroughUI(s.throughUI);
  if (s.panelOverA) uiPanel(kA, {1.5f, 1.5f});
  frame();
  for (std::size_t i = 0; i < s.script.size(); ++i) {
    const Step& st = s.script[i];
    if (st.op == 'd') down(st.finger, st.at);
    if (st.op == 'm') move(st.finger, st.at);
    if (st.op == 'u') up(st.finger, st.at);
    log.clear();
    frame();
    EXPECT_EQ(log, st.expect) << "step " << i;
  }
  frame();
  EXPECT_TRUE(TouchHandlerInterface::fingerIds().empty()) << "a lifted finger stays captured";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TouchableScriptTest,
    ::testing::Values(
        Script{"Tap", false, false, true, false, {{'d', 1, kA, {"A+0"}}, {'-', 0, {}, {}}, {'u', 1, kA, {"A-0"}}}},
        Script{"LiftedElsewhereReleases",
               false,
               false,
               true,
               false,
               {{'d', 1, kA, {"A+0"}}, {'m', 1, kA + Vec2{0.3f, 0}, {}}, {'u', 1, kNowhere, {"A-0"}}}},
        Script{"UnderUIIgnored",
               true,
               false,
               true,
               false,
               {{'d', 1, kA, {}}, {'m', 1, kA + Vec2{0.1f, 0}, {}}, {'u', 1, kA, {}}}},
        Script{"ThroughUICaptures", true, true, true, false, {{'d', 1, kA, {"A+0"}}, {'u', 1, kA, {"A-0"}}}},
        Script{"SlidesInFromOut",
               false,
               false,
               true,
               false,
               {{'d', 1, kNowhere, {}}, {'m', 1, kA, {"A+0"}}, {'m', 1, kNowhere, {"A-0"}}, {'u', 1, kNowhere, {}}}},
        Script{"SlidingInWithoutFromOut",
               false,
               false,
               false,
               false,
               {{'d', 1, kNowhere, {}}, {'m', 1, kA, {}}, {'-', 0, {}, {}}, {'u', 1, kA, {}}}},
        Script{"SecondFingerFindsItHeld",
               false,
               false,
               true,
               false,
               {{'d', 1, kA, {"A+0"}},
                {'d', 2, kA + Vec2{0.2f, 0}, {}},
                {'m', 2, kA + Vec2{0.3f, 0.1f}, {}},
                {'u', 2, kA, {}},
                {'u', 1, kA, {"A-0"}}}},
        // A hears each report before B: A lets go and B takes the finger in the same report.
        Script{"PassesOnInOneReport",
               false,
               false,
               true,
               false,
               {{'d', 1, kA, {"A+0"}}, {'m', 1, kB, {"A-0", "B+0"}}, {'u', 1, kB, {"B-0"}}}},
        // B hears first: the finger is still A's then, so B takes it one report later.
        Script{"HeldFingerCapturesNothingElse",
               false,
               false,
               true,
               true,
               {{'d', 1, kA, {"A+0"}}, {'m', 1, kB, {"A-0"}}, {'-', 0, {}, {"B+0"}}, {'u', 1, kB, {"B-0"}}}}),
    [](const auto& info) { return info.param.name; });

class TouchableTest : public TouchTest {};

TEST_F(TouchableTest, CaptureRaisesTheSceneEventAndTheCallbackWithTheArrivalPoint) {
  auto* t = box("A", kA)->addComponent<TouchGameObject>();
  int touched = 0, offTouched = 0;
  Vec2 began{99, 99};
  t->onTouched.addListener([&] { ++touched; });
  t->offTouched.addListener([&] { ++offTouched; });
  t->onTouchBegan([&](int, Vec2 p) { began = p; });
  frame();
  down(1, kNowhere);
  frame();
  move(1, kA + Vec2{0.25f, -0.25f});
  frame();
  EXPECT_EQ(touched, 1);
  EXPECT_NEAR(began.x, -1.75f, 1e-4);
  EXPECT_NEAR(began.y, -0.25f, 1e-4);
  EXPECT_EQ(t->touchFingerId(), 0);
  EXPECT_FALSE(t->isOutGameObject);
  up(1, kA);
  frame();
  EXPECT_EQ(offTouched, 1);
  EXPECT_EQ(t->touchFingerId(), -1);
  EXPECT_TRUE(t->isOutGameObject);
}

TEST_F(TouchableTest, ColliderOfAChildOrAHiddenObjectDoesNotCount) {
  Object* parent = world.createObject("Parent");
  auto* t = parent->addComponent<TouchGameObject>();
  box("Child", kA, {1, 1}, parent);
  Object* hidden = box("Hidden", kB);
  auto* h = hidden->addComponent<TouchGameObject>();
  frame();
  hidden->setActive(false);
  down(1, kA);
  down(2, kB);
  frames(2);
  EXPECT_TRUE(t->isOutGameObject);
  EXPECT_TRUE(h->isOutGameObject);
  EXPECT_TRUE(TouchHandlerInterface::fingerIds().empty());
}

TEST_F(TouchableTest, DestroyedWhileHeldGivesTheFingerBack) {
  Object* a = box("A", kA);
  a->addComponent<TouchGameObject>();
  auto* b = box("B", kB)->addComponent<TouchGameObject>();
  frame();
  down(1, kA);
  frame();
  ASSERT_EQ(TouchHandlerInterface::fingerIds(), std::vector<int>{0});
  a->destroy();
  frame();
  EXPECT_TRUE(TouchHandlerInterface::fingerIds().empty());
  move(1, kB);
  frame();
  EXPECT_EQ(b->touchFingerId(), 0);
}

}  // namespace
}  // namespace vb::test
