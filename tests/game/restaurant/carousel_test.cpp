// The stage menu's carousel: five items, three on show between the arrows. A
// press moves the row one place and the item that leaves one end comes back,
// hidden, at the other; a press while the row moves is dropped.
#include <algorithm>
#include <vector>

#include "tests/game/restaurant/fixture.h"

namespace vb::test {
namespace {

class CarouselTest : public RestaurantTest {
 protected:
  // Items on show, left to right.
  std::vector<int> shown() const {
    std::vector<std::pair<float, int>> v;
    for (int i = 0; i < RestaurantController::NUMBER_OF_ITEMS; ++i) {
      const Object& item = *game->menuItems[static_cast<std::size_t>(i)];
      if (item.activeSelf()) v.emplace_back(item.transform().position().x, i);
    }
    std::sort(v.begin(), v.end());
    std::vector<int> out;
    for (auto& p : v) out.push_back(p.second);
    return out;
  }
  // The three shown items stand in the three middle places, 1.7 apart.
  void expectInPlace(const char* what) const {
    const float centre = game->menuItemsParent->parent()->find("MenuBoard")->transform().position().x;
    std::vector<float> xs;
    for (const auto& item : game->menuItems)
      if (item->activeSelf()) xs.push_back(item->transform().position().x);
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 3u) << what;
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(xs[static_cast<std::size_t>(k)], centre + 1.7f * static_cast<float>(k - 1), 1e-3) << what;
    for (const auto& item : game->menuItems) {
      if (item->activeSelf()) continue;
      EXPECT_NEAR(std::abs(item->transform().position().x - centre), 3.4f, 1e-3) << what << ": hidden at an end";
    }
  }
};

TEST_F(CarouselTest, EachPressMovesTheRowOnePlaceAndTheRightItemsShow) {
  struct Case {
    const char* arrows;  // n: moveNext (the row goes right), b: moveBack
    int positionCount;
    std::vector<int> shown;
  };
  // From a fresh row (items 1, 2, 3 shown). The first moveNext from -1 takes the last item, 4.
  const Case cases[] = {
      {"", -1, {1, 2, 3}},     {"n", 4, {0, 1, 2}},     {"nn", 3, {4, 0, 1}},   {"b", 0, {2, 3, 4}},
      {"bb", 1, {3, 4, 0}},    {"nb", 4, {1, 2, 3}},    {"bn", 0, {1, 2, 3}},   {"nbb", 0, {2, 3, 4}},
      {"nnnnn", 0, {1, 2, 3}}, {"bbbbb", 4, {1, 2, 3}}, {"nbnb", 4, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    // A row that was never pressed, as the template builds it.
    game->positionCount = -1;
    game->isNext = false;
    game->isBack = false;
    game->menuItemsParent->transform().setLocalPosition({0, 4.5f, 0});
    for (int i = 0; i < 5; ++i) {
      Object& item = *game->menuItems[static_cast<std::size_t>(i)];
      item.transform().setLocalPosition({1.7f * static_cast<float>(i - 2), 0, 0});
      item.setActive(i >= 1 && i <= 3);
    }
    for (const char* a = c.arrows; *a; ++a) {
      if (*a == 'n')
        game->moveNext();
      else
        game->moveBack();
      seconds(0.15f);
    }
    EXPECT_EQ(game->positionCount, c.positionCount) << c.arrows;
    EXPECT_EQ(shown(), c.shown) << c.arrows;
    expectInPlace(c.arrows);
  }
}

TEST_F(CarouselTest, APressWhileTheRowMovesIsDroppedAndTheItemsStayInPlace) {
  game->moveNext();
  frames(2);  // on its way (0.1 s)
  ASSERT_FALSE(game->canMove);
  game->moveBack();  // dropped whole, direction included
  EXPECT_FALSE(game->isBack);
  EXPECT_EQ(game->positionCount, 4);
  seconds(0.15f);
  EXPECT_TRUE(game->canMove);
  game->moveNext();  // steps on as a second press the same way
  seconds(0.15f);
  EXPECT_EQ(game->positionCount, 3);
  EXPECT_EQ(shown(), (std::vector<int>{4, 0, 1}));
  expectInPlace("after a dropped press");
}

TEST_F(CarouselTest, TheArrowsAndItemsWorkByTouchAndTheRowIsKeptAcrossVisits) {
  tapOn(*game->object().find("MainStage/StageMenu/ArrowNext"));
  seconds(0.3f);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2}));
  tapOn(*game->menuItems[0]);  // the bath's picture, now on show
  seconds(0.4f);
  EXPECT_TRUE(onStage(RestaurantController::STAGE_BATH));

  leave();
  enter();
  frames(1);
  EXPECT_EQ(game->positionCount, 4) << "not reset by Init";
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2}));
  tapOn(*game->object().find("MainStage/StageMenu/ArrowBack"));
  seconds(0.3f);
  EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
}

TEST_F(CarouselTest, LeavingWhileTheRowMovesLandsItAndStartsNothingHidden) {
  game->moveBack();
  frames(2);
  leave();
  EXPECT_TRUE(game->canMove);
  EXPECT_FALSE(game->isRoutineRunning("showHandTutorial"));
  seconds(0.3f);
  EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
  enter();
  frames(1);
  EXPECT_EQ(shown(), (std::vector<int>{2, 3, 4}));
  expectInPlace("after leaving mid-move");
}

}  // namespace
}  // namespace vb::test
