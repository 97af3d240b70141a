// The scrub: the sponge is not taken in the first half second, each clean spot
// leaves a foam blob where the sponge is, and the hint comes back 5 s after
// every touch. A scene with fewer spots or blobs than it is drawn for plays on.
#include "engine/physics/collider.h"
#include "tests/game/shower/fixture.h"

namespace vb::test {
namespace {

class ScrubTest : public ShowerWorld {
 protected:
  void SetUp() override {
    game = dynamic_cast<GameControllerDirty*>(load(kScrubTemplate));
    ASSERT_TRUE(game);
  }
  void start() {
    enter();
    frames(1);
  }
  bool handShown() const { return game->tutorialHand->activeSelf(); }
  GameControllerDirty* game = nullptr;
};

TEST_F(ScrubTest, TheFirstHalfSecondTakesNoTouchThenEachSpotLeavesABlobUnderTheSponge) {
  start();
  const Vec2 rest = where(*game->sponje);
  const Vec2 spot = where(game->dirtItem[0]->object());
  down(spot);
  EXPECT_FALSE(game->isActive);
  EXPECT_EQ(where(*game->sponje), rest);
  EXPECT_FALSE(ownSource().isPlaying());
  up(spot);
  seconds(0.5f);
  for (int i = 0; i < 3; ++i) {
    cleanEach({game->dirtItem[static_cast<std::size_t>(i)]});
    EXPECT_EQ(game->scrubbedCount, i + 1);
    Object& blob = *game->bubleItems[static_cast<std::size_t>(i)];
    EXPECT_TRUE(blob.activeSelf()) << "blob " << i;
    EXPECT_NEAR(Vec2::distance(where(blob), where(game->dirtItem[static_cast<std::size_t>(i)]->object())), 0, 1e-4);
  }
  EXPECT_FALSE(game->bubleItems[3]->activeSelf());
  EXPECT_FALSE(game->bubleItems[4]->activeSelf());
  for (const auto& foam : game->bubles) EXPECT_TRUE(foam->activeSelf()) << "the rinse's foam shows from the start";
}

TEST_F(ScrubTest, TheHintShowsAfterFiveIdleSecondsAndFiveSecondsAfterEveryTouch) {
  start();
  seconds(4.9f);
  EXPECT_FALSE(handShown());
  seconds(0.2f);
  ASSERT_TRUE(handShown());
  EXPECT_TRUE(game->SpongeTutorial->activeInHierarchy());
  seconds(1.7f);  // the hop ends on one of the first four spots, rubbing it
  float nearest = 1e9f;
  for (int i = 0; i < 4; ++i)
    nearest = std::min(nearest, Vec2::distance(where(*game->tutorialHand),
                                               where(game->dirtItem[static_cast<std::size_t>(i)]->object())));
  EXPECT_LE(nearest, 1.01f);
  down({-6, 3});
  EXPECT_FALSE(handShown());
  EXPECT_FALSE(game->isRoutineRunning("tutorial"));
  seconds(2);
  up({-6, 3});
  seconds(4.9f);
  EXPECT_FALSE(handShown()) << "five seconds from the release, not from the touch";
  seconds(0.2f);
  EXPECT_TRUE(handShown());
}

TEST_F(ScrubTest, TwoSpotsAndOneBlobStillHintAndComplete) {
  // The scene is cut down before the scrub first starts: spots 2 to 4 and blobs 1 to 4 go.
  for (std::size_t i = 2; i < 5; ++i) game->dirtBlock->child(i)->destroy();
  game->bubleItems.resize(1);
  frames(1);
  start();
  ASSERT_EQ(game->dirtItem.size(), 2u);
  EXPECT_TRUE(log.has("2 dirt spots but 1 foam blobs"));
  // Each round: 5 s of waiting, the 1.7 s hop, four rubs of 0.6 s.
  for (int round = 0; round < 3; ++round) {
    seconds(round == 0 ? 5 + 1.7f + 0.1f : 5 + 1.7f + 2.4f);
    float nearest = std::min(Vec2::distance(where(*game->tutorialHand), where(game->dirtItem[0]->object())),
                             Vec2::distance(where(*game->tutorialHand), where(game->dirtItem[1]->object())));
    EXPECT_LE(nearest, 1.01f) << "round " << round;
  }
  cleanEach(game->dirtItem);
  EXPECT_EQ(game->scrubbedCount, 2);
  seconds(1.1f);
  EXPECT_EQ(completions, 1);
}

TEST_F(ScrubTest, NoSpotsIsOneErrorLineAndTheScrubCompletes) {
  for (const auto& spot : game->dirtBlock->children()) spot->destroy();
  frames(1);
  start();
  EXPECT_TRUE(log.has("dirtBlock has no dirt spots"));
  seconds(1.1f);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace vb::test
