/*
 * Drives a scroll view by code, by drags and by flings, and reads back the content's anchored
 * position, the normalized position and the change events. The fixture makes a masked window 300
 * tall over a column 1150 tall, so the content's anchored y runs from 0 at the top to 850 at the
 * bottom while the normalized y falls from 1 to 0. Drags inject finger 1 and run one frame for
 * each step, and the finger stays down until release().
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_mask.h"
#include "tests/ui/ui_fixture.h"

namespace vb::test {
namespace {

// Moves a rectangle's anchored y by a step every update, as a tween would.
class Mover : public Component {
  VB_COMPONENT(Mover, Component)
 public:
  RectTransform* target = nullptr;
  float step = 0;
  int frames = 0;

 protected:
  void onUpdate() override {
    // Counts down even when it no longer moves; frames = 4 gives four steps and later updates do
    // nothing.
    if (frames-- > 0) target->setAnchoredY(target->anchoredPosition().y + step);
  }
};
VB_REFLECT(Mover) {}

// A 200 x 300 window with a 1150-unit column anchored at its top: 850 units to scroll.
class ScrollViewTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    build(makeCanvas(), {0, 0});
  }

  // Points scroll and content at the newest view, so a test may call it again for another canvas;
  // the views all write to the same changes list.
  void build(Canvas* canvas, Vec2 at) {
    Object* view = element(canvas, "Scroll", at, {200, 300});
    view->addComponent<UIRectMask>();
    scroll = view->addComponent<ScrollView>();
    Object* column = element(view, "Column", {0, 0}, {200, 1150});
    content = column->getComponent<RectTransform>();
    content->setAnchors({0.5f, 1}, {0.5f, 1});
    content->setPivot({0.5f, 1});
    content->setAnchoredPosition({0, 0});
    scroll->content = Handle<RectTransform>(content);
    scroll->onValueChanged.add(ListenerId{this, "log"}, [this](Vec2 p) { changes.push_back(p); });
    frame();
  }

  // Drags finger 1 from a point by `delta` pixels in `steps` frames, holding at the end.
  void drag(Vec2 from, Vec2 delta, int steps) {
    input->injectDown(1, from);
    frame();
    for (int i = 1; i <= steps; ++i) {
      // The cast keeps the division from rounding down to 0 before the last step.
      input->injectMove(1, from + delta * (static_cast<float>(i) / steps));
      frame();
    }
  }
  void release(Vec2 at) {
    input->injectUp(1, at);
    frame();
  }

  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vec2> changes;
};

TEST_F(ScrollViewTest, NormalizedPositionIsExactAtBothEnds) {
  EXPECT_EQ(scroll->normalizedPosition().y, 1.0f);
  content->setAnchoredY(850);
  EXPECT_EQ(scroll->normalizedPosition().y, 0.0f);
  // 212.5 is a quarter of 850, so 1 - 0.25. The ends are compared exactly, this one only nearly.
  content->setAnchoredY(212.5f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.75f, 1e-5);

  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 425, 1e-3);
  scroll->setVerticalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
  EXPECT_EQ(scroll->normalizedPosition().y, 1.0f);
}

TEST_F(ScrollViewTest, TopIsExactlyOneWhereverTheViewSitsAndHoweverTheCanvasScales) {
  Object* cam = world.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({3.3f, -7.1f, -10});
  cam->addComponent<Camera>()->orthographicSize = 3.7f;
  struct Case {
    Vec2 at;
    float referenceWidth;  // 0: no scaler
    bool onCamera;         // a camera canvas instead of an overlay
  };
  // Uneven positions and scales can leave rounding in the world coordinates, yet the ends must
  // still compare equal to 1 and 0.
  const Case cases[] = {{{123.37f, 45.1f}, 0, false},
                        {{-311.9f, 207.3f}, 0, true},
                        {{17.3f, -3.7f}, 1333, false},
                        {{-0.1f, 0.3f}, 457, true}};
  for (const Case& c : cases) {
    Canvas* canvas = makeCanvas("Other");
    if (c.onCamera) canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    if (c.referenceWidth > 0) {
      auto* scaler = canvas->object().addComponent<CanvasScaler>();
      scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
      scaler->referenceResolution = {c.referenceWidth, 600};
      // Applies the scale before the view is built on this canvas.
      canvas->layout();
    }
    build(canvas, c.at);
    frame(3);
    EXPECT_EQ(scroll->normalizedPosition().y, 1.0f) << c.at.x;
    content->setAnchoredY(850);
    EXPECT_EQ(scroll->normalizedPosition().y, 0.0f) << c.at.x;
    // scroll and content point into this canvas and must not be used until the next build() sets
    // them again.
    canvas->object().destroy();
    frame();
  }
}

TEST_F(ScrollViewTest, ValueChangedFiresOnlyWhenTheContentMoves) {
  frame(3);
  EXPECT_TRUE(changes.empty());

  content->setAnchoredY(85);  // moved by code
  frame();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].y, 0.9f, 1e-5);
  frame(3);
  EXPECT_EQ(changes.size(), 1u);

  auto* mover = world.createObject("Mover")->addComponent<Mover>();
  mover->target = content;
  mover->step = 85;
  mover->frames = 4;
  // Four of the six frames move the content, by 4 * 85 from 85 to 425, half of 850; the two idle
  // ones must add no event.
  frame(6);
  ASSERT_EQ(changes.size(), 5u);
  EXPECT_NEAR(changes.back().y, 0.5f, 1e-5);

  // Moving the whole view moves nothing inside it.
  world.find("Scroll")->transform().translate({40, 40, 0});
  frame(2);
  EXPECT_EQ(changes.size(), 5u);
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFinger) {
  drag(px({0, 0}), {0, 100}, 5);
  // The drag begins with the first step past the threshold (20 pixels), then follows 1:1.
  EXPECT_NEAR(content->anchoredPosition().y, 80, 1e-3);
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 80 / 850.0f, 1e-5);
  input->injectMove(1, px({0, 130}));
  frame();
  // 30 more pixels of finger, 30 more of content; the first 20, spent on reaching the threshold,
  // are not made up.
  EXPECT_NEAR(content->anchoredPosition().y, 110, 1e-3);
  release(px({0, 130}));
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViewTest, PulledPastTheTopItSpringsBackToExactlyOne) {
  drag(px({0, 0}), {0, -200}, 4);
  float y = content->anchoredPosition().y;
  EXPECT_LT(y, -20);   // past the top
  EXPECT_GT(y, -190);  // but held back by the rubber band
  EXPECT_GT(scroll->normalizedPosition().y, 1.0f);
  release(px({0, -200}));
  frame(90);
  // Exact equality means the spring ends on the edge itself; an endless slow approach would also
  // keep firing changes, which the last lines rule out.
  EXPECT_EQ(scroll->normalizedPosition().y, 1.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
  EXPECT_EQ(scroll->velocity(), (Vec2{}));
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back().y, 1.0f);
  std::size_t settled = changes.size();
  frame(5);
  EXPECT_EQ(changes.size(), settled);
}

TEST_F(ScrollViewTest, InertiaCarriesAFlingOnAndStops) {
  drag(px({0, -100}), {0, 150}, 3);
  release(px({0, 50}));
  float atRelease = content->anchoredPosition().y;
  frame();
  float next = content->anchoredPosition().y;
  EXPECT_GT(next, atRelease);
  // Long enough for the speed to reach exactly zero; the rest position must not pass the bottom at
  // 850.
  frame(300);
  float rest = content->anchoredPosition().y;
  EXPECT_GT(rest, next);
  EXPECT_LE(rest, 850 + 1e-3);
  EXPECT_EQ(scroll->velocity(), (Vec2{}));

  scroll->inertia = false;
  content->setAnchoredY(0);
  frame();
  drag(px({0, -100}), {0, 150}, 3);
  release(px({0, 50}));
  float stopped = content->anchoredPosition().y;
  frame(5);
  // Without inertia the release leaves the content exactly where the finger did.
  EXPECT_EQ(content->anchoredPosition().y, stopped);
}

TEST_F(ScrollViewTest, ClampedContentStopsAtTheEdges) {
  scroll->movementType = ScrollMovement::Clamped;
  drag(px({0, 0}), {0, -150}, 3);
  // No rubber band here: dragging down at the top must not move the content at all.
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
  release(px({0, -150}));
  content->setAnchoredY(900);  // code may put it past the edge; the next frame clamps it
  frame();
  EXPECT_NEAR(content->anchoredPosition().y, 850, 1e-3);
  EXPECT_EQ(scroll->normalizedPosition().y, 0.0f);
}

TEST_F(ScrollViewTest, HorizontalPositionRunsFromLeftToRight) {
  scroll->horizontal = true;
  scroll->vertical = false;
  content->setAnchors({0, 0.5f}, {0, 0.5f});
  content->setPivot({0, 0.5f});
  content->setSizeDelta({600, 300});
  content->setAnchoredPosition({0, 0});
  frame();
  // With 600 units of content in a 200-unit window there are 400 to scroll. Horizontally the start
  // is 0 and the end 1, the reverse of the vertical axis.
  EXPECT_EQ(scroll->normalizedPosition().x, 0.0f);
  content->setAnchoredX(-400);
  EXPECT_EQ(scroll->normalizedPosition().x, 1.0f);
  drag(px({0, 0}), {0, 80}, 2);  // vertical motion does not move a horizontal list
  EXPECT_EQ(content->anchoredPosition().y, 0);
  release(px({0, 80}));
}

}  // namespace
}  // namespace vb::test
