// The rinse: the hose's tube is a curve from the nozzle to its fixed end,
// redrawn as the nozzle moves; the water shows while the hose is held and the
// hose goes back in 1.5 s when let go; leaving mid-rinse leaves no tube, jet
// or sound behind.
#include "game/minigames/shower/hose_tube.h"
#include "tests/game/shower/fixture.h"

namespace vb::test {
namespace {

TEST(HoseTubeTest, TheCurveRunsFromBesideTheNozzleOutToItsRightAndIntoTheFixedEnd) {
  // The nozzle at (0, 0), the fixed end at (5, -5); values worked out by hand.
  struct Case {
    float t;
    Vec2 point;
  };
  for (Case c : {Case{0, {0.5f, -0.4f}}, Case{0.02f, {1.052756f, -0.273029f}}, Case{0.5f, {6.3125f, -3.675f}},
                 Case{1, {5, -5}}}) {
    Vec3 p = HoseTube::pointAt(c.t, {0, 0, 0}, {5, -5, 0});
    EXPECT_NEAR(p.x, c.point.x, 1e-4) << "t = " << c.t;
    EXPECT_NEAR(p.y, c.point.y, 1e-4) << "t = " << c.t;
  }
}

class RinseTest : public ShowerWorld {
 protected:
  void SetUp() override {
    game = dynamic_cast<GameControllerWater*>(load(kRinseTemplate));
    ASSERT_TRUE(game);
    enter();
    frames(1);
  }
  LineRenderer& tube() const { return *game->lineRenderer; }
  Vec3 nozzle() const { return game->hose->transform().position(); }
  Vec3 fixedEnd() const { return game->hoseOrigin->transform().position(); }
  bool tubeDrawn() const { return tube().isActiveAndEnabled(); }
  GameControllerWater* game = nullptr;
};

TEST_F(RinseTest, TheTubeFollowsTheNozzleInTheFrameItMoves) {
  ASSERT_TRUE(tubeDrawn());
  EXPECT_EQ(tube().sortingLayer, "particles");
  ASSERT_EQ(tube().positionCount(), 50);
  auto check = [&](const char* when) {
    EXPECT_NEAR(Vec3::distance(tube().getPosition(49), fixedEnd()), 0, 1e-4) << when;
    EXPECT_NEAR(Vec3::distance(tube().getPosition(0), HoseTube::pointAt(0.02f, nozzle(), fixedEnd())), 0, 1e-4) << when;
  };
  check("at rest");
  down({-3, 1});
  check("taken");
  move({-4, -1});
  EXPECT_NEAR(nozzle().x, -4, 1e-4);
  check("moved");
  up({-4, -1});
  seconds(0.7f);
  check("on its way back");
}

TEST_F(RinseTest, TheWaterShowsWhileHeldAndTheHoseGoesBackInOneAndAHalfSeconds) {
  const Vec3 rest = game->originalPosition;
  EXPECT_FALSE(game->waterParticles->activeSelf());
  down({-2, 0});
  EXPECT_TRUE(game->waterParticles->activeSelf());
  move({-3, 1});
  up({-3, 1});
  EXPECT_FALSE(game->waterParticles->activeSelf());
  seconds(0.75f);
  EXPECT_GT(Vec3::distance(nozzle(), rest), 0.1f);
  seconds(0.8f);
  EXPECT_NEAR(Vec3::distance(nozzle(), rest), 0, 1e-3);
  // Taken again on its way back, it stays with the finger.
  down({-2, 0});
  move({-2.5f, 0});
  up({-2.5f, 0});
  seconds(0.3f);
  down({1, 1});
  seconds(1.5f);
  EXPECT_NEAR(Vec2::distance(nozzle().xy(), {1, 1}), 0, 1e-3);
  up({1, 1});
}

TEST_F(RinseTest, LeavingWhileSprayingLeavesNoTubeJetOrSound) {
  down({-2, 0});
  move({-1, 0.5f});
  ASSERT_TRUE(ownSource().isPlaying());
  leave();
  frames(1);
  EXPECT_FALSE(tubeDrawn());
  EXPECT_FALSE(game->waterParticles->activeSelf());
  EXPECT_FALSE(ownSource().isPlaying());
  EXPECT_NEAR(Vec3::distance(nozzle(), game->originalPosition), 0, 1e-4);
  for (const auto& foam : game->bubbles) EXPECT_FALSE(foam->object().activeSelf());
  up({-1, 0.5f});
  enterAgain();
  EXPECT_TRUE(tubeDrawn());
  EXPECT_FALSE(game->isActive) << "the old finger is not the hose's";
  for (const auto& foam : game->bubbles) EXPECT_TRUE(foam->object().activeSelf()) << "foam to rinse on every visit";
}

}  // namespace
}  // namespace vb::test
