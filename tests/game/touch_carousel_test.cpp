// ScrollZoom: the carousel centres the item nearest the window's centre when the
// finger lifts (the earlier child on a tie), zooms it while dragging, keeps to
// its axes, and does nothing with an empty list.
#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "game/input/scroll_zoom.h"
#include "game/input/touch_handler.h"
#include "tests/game/touch_fixture.h"

namespace vb::test {
namespace {

// A 400 x 200 window with a 1200-unit list whose items sit at x -300, 0 and 300 of it.
class CarouselTest : public TouchTest {
 protected:
  RectTransform* rect(Object* parent, const std::string& name, Vec2 at, Vec2 size) {
    Object* o = world.createObject(name, parent);
    auto* r = o->addComponent<RectTransform>();
    r->sizeDelta = size;
    r->setAnchoredPosition(at);
    return r;
  }
  ScrollZoom* carousel(ScrollType type, Vec2 listAt, int items = 3) {
    Object* canvas = world.createObject("Canvas");
    canvas->addComponent<Canvas>()->layout();
    RectTransform* window = rect(canvas, "Carousel", {0, 0}, {400, 200});
    Object* view = &window->object();
    view->setActive(false);  // set up as a scene would, then created
    list = rect(view, "List", listAt, {1200, 200});
    for (int i = 0; i < items; ++i) {
      RectTransform* item = rect(&list->object(), "Item" + std::to_string(i), {-300.0f + 300 * i, 0}, {150, 150});
      item->transform().setLocalScale(Vec3{2, 2, 1});
    }
    auto* scroll = view->addComponent<ScrollView>();
    scroll->content = list;
    scroll->horizontal = true;
    scroll->movementType = ScrollMovement::Unrestricted;
    handler = view->addComponent<TouchHandler>();
    auto* zoom = view->addComponent<ScrollZoom>();
    zoom->scrollType = type;
    zoom->zoomSize = 1.5f;
    zoom->zoomTime = 0.1f;
    view->setActive(true);
    return zoom;
  }
  float itemScale(int i) const { return list->object().child(i)->transform().localScale().x; }
  Vec2 listAt() const { return list->anchoredPosition(); }
  void lift() { handler->dispatch(0, {}, TouchPhase::Ended); }

  RectTransform* list = nullptr;
  TouchHandler* handler = nullptr;
};

TEST_F(CarouselTest, CentresTheNearestItemWhenCreatedAndWhenTheFingerLifts) {
  carousel(ScrollType::X, {-100, 0});  // Item1 100 units left of the centre
  seconds(0.3f);
  EXPECT_NEAR(listAt().x, 0, 1e-3);
  EXPECT_NEAR(itemScale(0), 2, 1e-4);
  EXPECT_NEAR(itemScale(1), 3, 1e-4);
  list->setAnchoredX(-180);  // now Item2 is 120 right of the centre
  lift();
  seconds(0.3f);
  EXPECT_NEAR(listAt().x, -300, 1e-3);
  EXPECT_NEAR(itemScale(1), 2, 1e-4);
  EXPECT_NEAR(itemScale(2), 3, 1e-4);
}

TEST_F(CarouselTest, DraggingZoomsTheNearestItemWithoutMovingTheList) {
  carousel(ScrollType::X, {0, 0});
  seconds(0.3f);
  list->setAnchoredX(-200);
  handler->dispatch(0, {}, TouchPhase::Moved);
  seconds(0.3f);
  EXPECT_NEAR(listAt().x, -200, 1e-3);
  EXPECT_NEAR(itemScale(1), 2, 1e-4);
  EXPECT_NEAR(itemScale(2), 3, 1e-4);
}

TEST_F(CarouselTest, OnATieTheEarlierItemWins) {
  carousel(ScrollType::X, {150, 0});  // Item0 and Item1 150 units either side of the centre
  seconds(0.3f);
  EXPECT_NEAR(listAt().x, 300, 1e-3);
  EXPECT_NEAR(itemScale(0), 3, 1e-4);
}

TEST_F(CarouselTest, ForcedCentringGoesToTheGivenItem) {
  ScrollZoom* zoom = carousel(ScrollType::X, {0, 0});
  seconds(0.3f);
  zoom->forceToCenterOnItem(list->object().child(0));
  seconds(0.3f);
  EXPECT_NEAR(listAt().x, 300, 1e-3);
  EXPECT_NEAR(itemScale(0), 3, 1e-4);
  EXPECT_NEAR(itemScale(1), 2, 1e-4);
}

struct AxisCase {
  ScrollType type;
  Vec2 settled;  // where a list starting at (-100, 40) comes to rest
};

class CarouselAxisTest : public CarouselTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(CarouselAxisTest, CentresOnlyAlongItsAxes) {
  carousel(GetParam().type, {-100, 40});
  seconds(0.3f);
  EXPECT_NEAR(listAt().x, GetParam().settled.x, 1e-3);
  EXPECT_NEAR(listAt().y, GetParam().settled.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Types, CarouselAxisTest,
                         ::testing::Values(AxisCase{ScrollType::X, {0, 40}}, AxisCase{ScrollType::Y, {-100, 0}},
                                           AxisCase{ScrollType::ANY, {0, 0}}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.type)); });

TEST_F(CarouselTest, EmptyListDoesNothing) {
  carousel(ScrollType::ANY, {-100, 40}, 0);
  lift();
  handler->dispatch(0, {}, TouchPhase::Moved);
  seconds(0.3f);
  EXPECT_NEAR(listAt().x, -100, 1e-3);
  EXPECT_NEAR(listAt().y, 40, 1e-3);
}

TEST_F(CarouselTest, WithoutAScrollViewItSaysSo) {
  LogCapture log;
  Object* o = world.createObject("Bare");
  o->addComponent<RectTransform>();
  o->addComponent<ScrollZoom>();
  EXPECT_TRUE(log.has("'Bare': ScrollZoom needs a ScrollView"));
}

}  // namespace
}  // namespace vb::test
