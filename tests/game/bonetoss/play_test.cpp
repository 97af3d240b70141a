// One game played by touches: bones thrown at the lowest row until it empties
// and a new row moves in, a bomb and the special item among the items (placed
// for the test), then the princess left alone until she sleeps, and a tap.
#include <map>
#include <utility>

#include "tests/game/bonetoss/fixture.h"

namespace vb::test {
namespace {

class BoneTossPlay : public BoneTossTest {
 protected:
  // Frames until a new bone waits and listens; false after 3 s without one.
  bool nextBone(LanzarHueso* thrown) {
    for (int i = 0; i < 180; ++i) {
      if (bone() && bone() != thrown && bone()->started()) return true;
      frames(1);
    }
    return false;
  }
  // Waits for the waiting bone, throws it at an item and waits until its flight has ended.
  void throwAt(Item* target) {
    ASSERT_TRUE(target);
    ASSERT_TRUE(nextBone(thrown_)) << "no new bone after the last throw";
    thrown_ = bone();
    tap(where(*target));
    ASSERT_TRUE(thrown_->Lanzado);
    for (int i = 0; i < 130 && !thrown_->Desactivado; ++i) frames(1);
    ASSERT_TRUE(thrown_->Desactivado);
    frames(4);  // a blast reaches its neighbours at the next physics step
  }
  LanzarHueso* thrown_ = nullptr;
  float rowY(std::size_t r) const { return rows().at(r)->transform().position().y; }
  // The items of the two lowest rows by place, kept while they fall (and gone once removed).
  using Grid = std::map<std::pair<int, int>, Handle<Item>>;
  Grid lowerRows() const {
    Grid g;
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 5; ++c)
        g[{r, c}] = Handle<Item>(item(static_cast<std::size_t>(r), static_cast<std::size_t>(c)));
    return g;
  }
  static bool down(const Handle<Item>& i) { return !i || knocked(*i); }
};

TEST_F(BoneTossPlay, ThrowsEmptyARowThroughABombAndTheSpecialItemThenSheSleepsAndLaughs) {
  for (Item* i : allItems()) i->setElemento(3);
  Item* bomb = item(0, 1);
  Item* special = item(1, 4);
  bomb->setElemento(Item::BALL_BOMB);
  special->setElemento(Item::BALL_SPECIAL);
  Handle<Object> emptied(rows()[0]);
  Object* top = rows()[2];
  const float spawnY = rowY(2);

  Grid grid = lowerRows();
  throwAt(bomb);
  EXPECT_EQ(game->tipeOfBall, Item::HIT_BOMB);
  for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}})
    EXPECT_TRUE(down(grid[{r, c}])) << "in the blast " << r << c;
  for (auto [r, c] : {std::pair{0, 3}, {0, 4}, {1, 3}, {1, 4}}) EXPECT_FALSE(down(grid[{r, c}])) << r << c;

  throwAt(grid[{0, 3}].get());
  EXPECT_EQ(game->tipeOfBall, Item::HIT_OTHER);
  throwAt(grid[{0, 4}].get());
  EXPECT_TRUE(down(grid[{0, 4}]));
  EXPECT_FALSE(knocked(*special)) << "the column's lowest item took the bone";

  seconds(2);
  EXPECT_FALSE(emptied) << "the emptied row is gone";
  ASSERT_EQ(rows().size(), 3u);
  EXPECT_EQ(rows()[1], top) << "the rows moved down";
  EXPECT_NEAR(rowY(2), spawnY, 1e-4) << "and a new one came in at the top";
  EXPECT_EQ(itemsOf(2).size(), 5u);

  throwAt(special);
  EXPECT_EQ(game->tipeOfBall, Item::HIT_SPECIAL);
  EXPECT_EQ(princess(), "awesomed");
  for (Item* i : allItems()) EXPECT_TRUE(knocked(*i)) << "the special item sweeps everything";
  seconds(2.5f);
  ASSERT_EQ(rows().size(), 3u) << "three new rows";
  for (Item* i : allItems()) EXPECT_FALSE(knocked(*i));

  seconds(6);  // 8 s after the last hit
  EXPECT_EQ(princess(), "sleeping");
  EXPECT_TRUE(snoring());
  tap(princessBody());
  EXPECT_EQ(princess(), "leafing");
  EXPECT_FALSE(snoring());
  EXPECT_EQ(game->audioSource->clip->name(), "laugh");
}

}  // namespace
}  // namespace vb::test
