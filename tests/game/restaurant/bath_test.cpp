// The unicorn bath on stage 6, played through the restaurant's touch handlers:
// the sponge, then the hose with its tube, then the dryer, each phase 0.5 s
// after the last, and back to the table; a bath left in the middle of the
// rinse opens next time as a new one, every spot and foam item to clean again.
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/shower/hose_tube.h"
#include "tests/game/restaurant/fixture.h"

namespace vb::test {
namespace {

using RC = RestaurantController;

class BathTest : public RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    bath = game->unicornBath.get();
    ASSERT_TRUE(bath);
  }
  // One finger held on each item in turn for half a second, then lifted.
  void cleanEach(const std::vector<Handle<ItemBase>>& items) {
    down(where(items.front()->object()));
    for (const auto& item : items) {
      move(where(item->object()));
      seconds(0.5f);
    }
    up(where(items.back()->object()));
  }
  static ItemToClean& asItem(const Handle<ItemBase>& item) { return *dynamic_cast<ItemToClean*>(item.get()); }
  LineRenderer& tube() const { return *bath->lineRenderer; }
  bool tubeDrawn() const { return tube().isActiveAndEnabled(); }
  UnicornBath* bath = nullptr;
};

TEST_F(BathTest, ScrubRinseAndDryThenBackToTheTable) {
  open(RC::STAGE_BATH);
  ASSERT_TRUE(onStage(RC::STAGE_BATH));
  EXPECT_EQ(bath->unicorn->currentAnimation(0), "idle-bath");
  const Vec2 spongeStart = where(*bath->sponje);
  down(where(bath->dirtItem[0]->object()));
  EXPECT_FALSE(bath->isActive) << "the first half second takes no touch";
  EXPECT_EQ(where(*bath->sponje), spongeStart);
  up({0, 0});
  seconds(0.5f);

  // Scrub: the sponge with its sound, a blob for each spot.
  down({-4, 2});
  EXPECT_TRUE(bath->isActive);
  EXPECT_TRUE(game->spongeSound->isPlaying());
  EXPECT_NEAR(Vec2::distance(where(*bath->sponje), {-4, 2}), 0, 1e-4);
  up({-4, 2});
  EXPECT_FALSE(game->spongeSound->isPlaying());
  ASSERT_EQ(bath->dirtItem.size(), 5u);
  cleanEach(bath->dirtItem);
  for (const auto& blob : bath->bubleItems) EXPECT_TRUE(blob->activeSelf());
  EXPECT_FALSE(bath->sponje->activeSelf());
  EXPECT_FALSE(bath->dirt->activeSelf()) << "the scrub's marker goes with its phase";
  EXPECT_NEAR(Vec2::distance(where(*bath->sponje), spongeStart), 0, 1e-4);
  for (const auto& spot : bath->dirtItem) EXPECT_FLOAT_EQ(asItem(spot).color.a, 1) << "put back for the next bath";

  // Rinse, 0.5 s later: the hose, its tube from the nozzle to the tap, the water while held.
  seconds(0.3f);
  EXPECT_FALSE(bath->waterActive);
  seconds(0.3f);
  ASSERT_TRUE(bath->waterActive);
  EXPECT_TRUE(bath->hose->activeSelf());
  EXPECT_TRUE(tubeDrawn());
  down({-3, 0});
  EXPECT_TRUE(bath->waterParticles->activeInHierarchy());
  EXPECT_TRUE(game->waterDrop->isPlaying());
  Vec3 nozzle = bath->hose->transform().position(), end = bath->hoseOrigin->transform().position();
  EXPECT_NEAR(Vec3::distance(tube().getPosition(0), HoseTube::pointAt(0.02f, nozzle, end)), 0, 1e-4);
  EXPECT_NEAR(Vec3::distance(tube().getPosition(49), end), 0, 1e-4);
  up({-3, 0});
  EXPECT_FALSE(bath->waterParticles->activeSelf());
  cleanEach(bath->bubbles);
  EXPECT_FALSE(bath->waterActive);
  EXPECT_FALSE(tubeDrawn());
  EXPECT_FALSE(bath->hose->activeSelf());

  // Dry, 0.5 s later: the dryer and its wind; the last spot ends the bath.
  seconds(0.6f);
  ASSERT_TRUE(bath->dryerActive);
  EXPECT_TRUE(bath->waterBlock->activeSelf());
  down({-3, 0});
  EXPECT_TRUE(bath->windParticles->activeInHierarchy());
  EXPECT_TRUE(game->dryerSound->isPlaying());
  up({-3, 0});
  cleanEach(bath->waterOverPlane);
  EXPECT_TRUE(onStage(RC::STAGE_MAIN));
  EXPECT_FALSE(onStage(RC::STAGE_BATH));
  EXPECT_FALSE(game->dryerSound->isPlaying());
}

TEST_F(BathTest, ABathLeftInTheMiddleOfTheRinseOpensAsANewOne) {
  open(RC::STAGE_BATH);
  seconds(0.5f);
  cleanEach(bath->dirtItem);
  seconds(0.6f);
  ASSERT_TRUE(bath->waterActive);
  cleanEach({bath->bubbles[1]});  // the spray may take a neighbour too
  ASSERT_GT(bath->rinsedCount, 0);
  ASSERT_LT(bath->rinsedCount, 5);
  down({-3, 0});
  move({-2, 1});
  leave();  // Back, with the hose in the hand
  up({-2, 1});
  enter();
  frames(1);
  open(RC::STAGE_BATH);
  EXPECT_FALSE(bath->waterActive);
  EXPECT_FALSE(tubeDrawn()) << "no tube frozen where the hose was";
  EXPECT_FALSE(bath->hose->activeSelf());
  EXPECT_TRUE(bath->sponje->activeSelf());
  EXPECT_TRUE(bath->dirtBlock->activeSelf());
  for (const auto& foam : bath->bubles) EXPECT_TRUE(foam->activeSelf());
  for (const auto* items : {&bath->dirtItem, &bath->bubbles})
    for (const auto& item : *items) {
      EXPECT_FALSE(asItem(item).isCleaned) << item->object().name();
      EXPECT_FLOAT_EQ(asItem(item).color.a, 1) << item->object().name();
    }
  // The touch delay holds only after the first opening; the first spot takes its 0.4 s again.
  down(where(bath->dirtItem[0]->object()));
  EXPECT_TRUE(bath->isActive);
  seconds(0.2f);
  EXPECT_EQ(bath->scrubbedCount, 0);
  seconds(0.25f);
  EXPECT_EQ(bath->scrubbedCount, 1);
  up({0, 0});
  // And the whole rinse counts again: all five foam items, not the ones left last time.
  cleanEach(bath->dirtItem);
  seconds(0.6f);
  cleanEach(bath->bubbles);
  seconds(0.6f);
  EXPECT_TRUE(bath->dryerActive);
}

}  // namespace
}  // namespace vb::test
