// The dry: the wind blows while the dryer is held; when the last spot is dry
// the unicorn shines (with its twinkle) until the completion 3 s later; the
// shine and the scenery go with Exit, and come back with the next visit.
#include "tests/game/shower/fixture.h"

namespace vb::test {
namespace {

class DryTest : public ShowerWorld {
 protected:
  void SetUp() override {
    game = dynamic_cast<GameControllerDryer*>(load(kDryTemplate));
    ASSERT_TRUE(game);
    enter();
    frames(1);
  }
  GameControllerDryer* game = nullptr;
};

TEST_F(DryTest, TheWindBlowsWhileHeldAndTheUnicornShinesOnceEverySpotIsDry) {
  down({-2, 0});
  EXPECT_TRUE(game->windParticles->activeSelf());
  up({-2, 0});
  EXPECT_FALSE(game->windParticles->activeSelf());
  std::vector<Handle<ItemBase>> allButLast(game->waterOverPlane.begin(), game->waterOverPlane.end() - 1);
  cleanEach(allButLast);
  EXPECT_FALSE(game->shineParticles->activeSelf());
  cleanEach({game->waterOverPlane.back()});
  ASSERT_TRUE(game->shineParticles->activeSelf());
  EXPECT_TRUE(game->shineParticles->getComponent<AudioSource>()->isPlaying()) << "the twinkle";
  seconds(2.5f);
  EXPECT_EQ(completions, 0);
  seconds(0.6f);
  EXPECT_EQ(completions, 1);
  leave();
  EXPECT_FALSE(game->shineParticles->activeSelf());
  EXPECT_FALSE(game->gameShower->activeSelf());
  enterAgain();
  EXPECT_FALSE(game->shineParticles->activeSelf());
  EXPECT_TRUE(game->gameShower->activeInHierarchy());
  EXPECT_TRUE(game->waterBlock->activeInHierarchy());
}

}  // namespace
}  // namespace vb::test
