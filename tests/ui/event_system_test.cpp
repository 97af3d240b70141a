/*
 * Feeds mouse and finger input through whole frames and checks which objects are told of it. The
 * fixture puts squares A (x -150..-50) and B (x 50..150) on one canvas, and their events are
 * logged as "A:enter" and the like, so most tests compare one ordered log. Each step injects input
 * and then runs a frame, which keeps the events of one step ahead of the next. Later tests add
 * buttons and a scroll view that react to the same pointers.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "tests/ui/ui_fixture.h"

namespace vb::test {
namespace {

using Log = std::vector<std::string>;

// A method a button's scene-bound click list can call.
class Counter : public Component {
  VB_COMPONENT(Counter, Component)
 public:
  int total = 0;
  void add(int n) { total += n; }
};
// Registers the method under the name a click list entry uses to find it.
VB_REFLECT(Counter) { r.method("add", &Counter::add); }

class EventSystemTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = makeCanvas();
    a = element(canvas, "A", {-100, 0}, {100, 100});
    b = element(canvas, "B", {100, 0}, {100, 100});
    logOn(a);
    logOn(b);
    frame();
  }
  void mouseTo(Vec2 fromCentre) {
    input->injectMouseMove(px(fromCentre));
    frame();
  }
  void mouseDown(Vec2 fromCentre) {
    input->injectMouseDown(px(fromCentre));
    frame();
  }
  void mouseUp(Vec2 fromCentre) {
    input->injectMouseUp(px(fromCentre));
    frame();
  }

  Canvas* canvas = nullptr;
  Object* a = nullptr;
  Object* b = nullptr;
};

TEST_F(EventSystemTest, TapGivesEnterDownUpClickExit) {
  input->injectTap(px({-100, 10}));
  // A tap is a press and a release, so it gets two frames; the finger is then gone, which gives
  // the exit without any move.
  frame(2);
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventSystemTest, MouseHoversPressesAndClicks) {
  mouseTo({-100, 0});
  mouseDown({-100, 0});
  mouseUp({-100, 0});
  // The gap between the squares. A mouse stays over A after its release, so the exit comes only
  // with this move.
  mouseTo({0, 0});
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereIsNoClick) {
  mouseDown({-100, 0});
  mouseTo({100, 0});
  // A still gets the up, as it holds the press, but no click; B is hovered yet was never pressed.
  mouseUp({100, 0});
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:exit", "B:enter", "A:up"}));
  EXPECT_EQ(events->hoveredObject(kMouseFingerId), b);
  EXPECT_EQ(events->pressedObject(kMouseFingerId), nullptr);
}

TEST_F(EventSystemTest, FingersArePointersOfTheirOwn) {
  input->injectDown(1, px({-100, 0}));
  frame();
  input->injectDown(2, px({100, 0}));
  frame();
  input->injectUp(1, px({-100, 0}));
  frame();
  input->injectUp(2, px({100, 0}));
  frame();
  // Finger 1 lifting off ends A's hover at once and leaves finger 2's press on B alone.
  EXPECT_EQ(log,
            (Log{"A:enter", "A:down", "B:enter", "B:down", "A:up", "A:click", "A:exit", "B:up", "B:click", "B:exit"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchy) {
  // Spans x -100..-60, so -80 is over both and -130 over A alone. Going from Inner to A gives A no
  // second enter.
  Object* inner = element(a, "Inner", {20, 0}, {40, 40});
  logOn(inner);
  mouseTo({-80, 0});   // over Inner, inside A
  mouseTo({-130, 0});  // over A only
  mouseTo({0, 200});   // over nothing
  EXPECT_EQ(log, (Log{"Inner:enter", "A:enter", "Inner:exit", "A:exit"}));
}

TEST_F(EventSystemTest, PressGoesToTheNearestObjectWithAHandler) {
  element(a, "Plain", {20, 0}, {40, 40});  // no handlers of its own
  input->injectTap(px({-80, 0}));
  frame(2);
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventSystemTest, DestroyedWhilePressedGetsNothingMore) {
  input->injectDown(1, px({-100, 0}));
  frame();
  // The press is still held here; neither the up nor an exit may be logged.
  a->destroy();
  frame();
  input->injectUp(1, px({-100, 0}));
  frame();
  EXPECT_EQ(log, (Log{"A:enter", "A:down"}));
}

TEST_F(EventSystemTest, ButtonClicksCallTheBoundMethodsAndListeners) {
  Object* target = world.createObject("Target");
  auto* counter = target->addComponent<Counter>();
  auto* button = b->addComponent<UIButton>();
  // Names the component and method as text, with 3 as the argument, so one tap takes total from 0
  // to 3.
  button->onClick.calls.push_back({Handle<Object>(target), "Counter", "add", Value{3}});
  int listened = 0;
  button->onClick.addListener([&] { ++listened; });

  input->injectTap(px({100, 0}));
  frame(2);
  EXPECT_EQ(counter->total, 3);
  EXPECT_EQ(listened, 1);

  button->interactable = false;
  input->injectTap(px({100, 0}));
  frame(2);
  EXPECT_EQ(counter->total, 3);
  EXPECT_EQ(b->getComponent<UIImage>()->tint(), button->disabledColor);
}

TEST_F(EventSystemTest, ButtonLooksPressedWhileHeldOverIt) {
  auto* button = b->addComponent<UIButton>();
  auto* image = b->getComponent<UIImage>();
  input->injectDown(1, px({100, 0}));
  frame();
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(image->tint(), button->pressedColor);
  input->injectMove(1, px({300, 0}));  // slid off: normal again, still held
  frame();
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(image->tint(), button->normalColor);
  input->injectMove(1, px({100, 0}));
  frame();
  EXPECT_EQ(image->tint(), button->pressedColor);
  input->injectUp(1, px({100, 0}));
  frame();
  EXPECT_EQ(image->tint(), button->normalColor);
  // No frame follows: the tint must return to white on deactivation itself.
  b->setActive(false);
  EXPECT_EQ(image->tint(), Color::white());
}

TEST_F(EventSystemTest, DraggingAListOverAButtonDoesNotPressIt) {
  Object* view = element(canvas, "List", {0, -200}, {300, 150});
  view->addComponent<UIRectMask>();
  auto* scroll = view->addComponent<ScrollView>();
  Object* column = element(view, "Column", {0, 0}, {300, 600});
  auto* content = column->getComponent<RectTransform>();
  content->setAnchors({0.5f, 1}, {0.5f, 1});
  content->setPivot({0.5f, 1});
  content->setAnchoredPosition({0, 0});
  scroll->content = Handle<RectTransform>(content);
  Object* item = element(column, "Item", {0, 225}, {200, 100});  // 75 below the top: the middle of the view
  logOn(item);
  auto* button = item->addComponent<UIButton>();
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  frame();

  Vec2 start = px({0, -200});
  input->injectDown(1, start);
  frame();
  for (int i = 1; i <= 4; ++i) {
    input->injectMove(1, start + Vec2{0, 15.0f * i});
    frame();
  }
  // After 60 pixels the press has become a scroll: Item gets its up but no click.
  input->injectUp(1, start + Vec2{0, 60});
  frame();
  EXPECT_EQ(log, (Log{"Item:enter", "Item:down", "Item:up", "Item:exit"}));
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(content->anchoredPosition().y, 30);

  log.clear();
  // Ends any motion left from the release, so the item stays where the tap is aimed.
  scroll->stopMovement();
  input->injectTap(item->getComponent<RectTransform>()->worldCenter().xy());  // overlay: world units are pixels
  frame(2);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vb::test
