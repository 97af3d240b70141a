// The colour groups behind the arrows and the sliding crayon tray: paging both
// ways with wrapping, the short last group, presses while a group loads, and the
// four-cup conveyor that keeps three cups under the crayons.
#include <algorithm>

#include "tests/game/paint/fixture.h"

namespace vb::test {
namespace {

// Group g holds sprites 3g to 3g + 2. Thirteen sprites make five groups, the last with sprite 12
// alone, while twelve make exactly four, so wrapping must not step onto an empty fifth.
TEST_F(PaintTest, ColourArrowsPageThroughTheGroupsAndWrapBothWays) {
  struct Case {
    const char* what;
    std::size_t sprites;
    std::vector<int> presses;  // +1 forward, -1 back
    std::vector<int> groups;   // the group after each press
  };
  const Case cases[] = {
      {"13 sprites: forward through the short last group", 13, {1, 1, 1, 1, 1}, {1, 2, 3, 4, 0}},
      {"13 sprites: back from the first group wraps to the last", 13, {-1, -1, 1}, {4, 3, 4}},
      {"12 sprites: forward never lands on an empty group", 12, {1, 1, 1, 1}, {1, 2, 3, 0}},
      {"12 sprites: back wraps to the last full group", 12, {-1}, {3}},
  };
  // A copy, because every case cuts the controller's own list to its length.
  const auto all = game->colorSprites;
  ASSERT_EQ(all.size(), 13u);
  for (const Case& c : cases) {
    game->colorSprites.assign(all.begin(), all.begin() + static_cast<long>(c.sprites));
    game->colorGroupID = 0;
    std::vector<std::string> shown;
    // Puts the first group back on the crayons. From here `shown` is the test's own record of what
    // each crayon should carry.
    for (int i = 0; i < 3; ++i) {
      crayon(i).getComponent<SpriteRenderer>()->sprite = all[static_cast<std::size_t>(i)];
      shown.push_back(all[static_cast<std::size_t>(i)]->name);
    }
    for (std::size_t p = 0; p < c.presses.size(); ++p) {
      c.presses[p] > 0 ? game->changeNextColor() : game->changePrevColor();
      EXPECT_FALSE(game->canTouch) << c.what;
      waitForGroup();
      const int g = c.groups[p];
      ASSERT_EQ(game->colorGroupID, g) << c.what << ", press " << p;
      for (int i = 0; i < 3; ++i) {
        // In group 4 of 13 sprites, crayon 0 gets sprite 12 while places 13 and 14 do not exist.
        // Coming from group 3, the crayons then show sprites 12, 10 and 11.
        const std::size_t k = static_cast<std::size_t>(i + 3 * g);
        if (k < c.sprites) shown[static_cast<std::size_t>(i)] = all[k]->name;  // a short group keeps the others
        EXPECT_EQ(crayonSprite(i), shown[static_cast<std::size_t>(i)]) << c.what << ", press " << p << ", crayon " << i;
      }
      // After a page turn either of the first two crayons may be the chosen one, so both are
      // accepted; the paint colour must match whichever it is.
      const int current = game->actualColorID;
      EXPECT_TRUE(current == game->colorIdOf(crayon(0)) || current == game->colorIdOf(crayon(1))) << c.what;
      EXPECT_EQ(game->paintColor, game->colors[static_cast<std::size_t>(current)]) << c.what;
    }
  }
}

TEST_F(PaintTest, APressWhileAGroupLoadsChangesNothing) {
  // The wait below is built from this length, one clip for each crayon; a length of zero would
  // shrink it to 0.1 s.
  const float clip = game->audioClipChangeColorEffect->length();
  ASSERT_GT(clip, 0);
  game->changeNextColor();
  frames(1);
  game->changePrevColor();
  game->changeNextColor();
  // A back and a forward press would cancel out in the group number, so the wait below is what
  // shows that neither was taken.
  EXPECT_EQ(game->colorGroupID, 1);
  EXPECT_EQ(game->direction, 1) << "a refused press leaves the direction alone";
  seconds(3 * clip + 0.1f);
  EXPECT_TRUE(game->canTouch) << "one pass over the three crayons, not a second one backwards";
  EXPECT_EQ(crayonSprite(0), "crayon_3");
  EXPECT_EQ(crayonSprite(2), "crayon_5");
}

TEST_F(PaintTest, TheTrayKeepsThreeCupsUnderTheCrayonsWhicheverWayItSlides) {
  const float slots[] = {6.3f, 8.0f, 9.7f};
  // Sorted by x because the cups trade places as the tray turns, so any of the four may be the
  // hidden one.
  auto check = [&](const std::string& what) {
    std::vector<float> xs;
    int hidden = 0;
    for (const auto& cup : game->menuColors) {
      if (cup->activeSelf())
        xs.push_back(cup->transform().position().x);
      else
        ++hidden;
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(hidden, 1) << what;
    ASSERT_EQ(xs.size(), 3u) << what;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(xs[static_cast<std::size_t>(i)], slots[i], 1e-3f) << what;
  };
  game->moveNext();
  EXPECT_EQ(game->positionCount, 3) << "below 0 wraps to the last cup";
  EXPECT_FALSE(game->canMove);
  EXPECT_EQ(game->audioSource->clip, game->buttonArrowsSound);
  seconds(0.15f);
  EXPECT_TRUE(game->canMove);
  check("first press forward");
  // N is a press forward and B one back. Four N and later five B in a row carry the tray round all
  // four cups, and the changes between them test turning back from different positions.
  const std::string presses = "NNNNBBNBBBBBNB";
  for (std::size_t i = 0; i < presses.size(); ++i) {
    presses[i] == 'N' ? game->moveNext() : game->moveBack();
    seconds(0.15f);
    check("press " + std::to_string(i) + " of " + presses);
  }
  // A press while the tray slides is refused and leaves it whole.
  game->moveNext();
  // One frame is well inside the 0.15 s slide, so the back press comes while canMove is still
  // false.
  frames(1);
  game->moveBack();
  seconds(0.15f);
  check("a back press refused while sliding forward");
  game->moveNext();
  seconds(0.15f);
  check("forward again after the refused press");
}

}  // namespace
}  // namespace vb::test
