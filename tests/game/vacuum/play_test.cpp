// The vacuum on its own scene, frame by frame: where creatures enter, how they
// drift, worry and are swallowed, the roar, the endless drag, and that nothing
// piles up out of sight.
#include <cmath>

#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "tests/game/vacuum/fixture.h"

namespace vb::test {
namespace {

// Drives the spawner by hand 300 times and works out each creature's side from its position and
// flags alone, then compares that with the side the spawner recorded in lastSpawnPos. The newest
// creature is taken as the last child of the room.
TEST_F(VacuumTest, CreaturesEnterFromTheTopAndTheSidesNeverTwiceInARowFromTheSameSide) {
  spawn->Stop();
  const Rect room = spawn->spawnArea->boundsWorld();
  EXPECT_NEAR(spawn->spawnX, room.x + room.w, 1e-3) << "the room's right edge";
  EXPECT_NEAR(spawn->spawnY, room.y + room.h, 1e-3) << "and its top";
  EXPECT_NEAR(spawn->spawnRangeX, room.w * 0.35f, 1e-3);
  EXPECT_NEAR(spawn->spawnRangeY, room.h * 0.35f, 1e-3);
  // The value -1 matches no side, so the first spawn may come from anywhere. The counts are
  // indexed by side, which relies on the three side constants being 0, 1 and 2.
  int last = -1, counts[3] = {0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    spawn->SpawnEnemy();
    Enemy* e = creatures().back();
    const Vec3 p = e->transform().position();
    int side = -1;
    // A top entry lies on the line y = spawnY and is not lateral; its x may be at most spawnRangeX
    // to either side of 0.
    if (std::fabs(p.y - spawn->spawnY) < 1e-4 && !e->isLateral) {
      side = EnemySpawn::TOP;
      EXPECT_LE(std::fabs(p.x), spawn->spawnRangeX + 1e-4);
    } else if (e->isLateral && std::fabs(std::fabs(p.x) - spawn->spawnX) < 1e-4) {
      side = p.x < 0 ? EnemySpawn::LEFT : EnemySpawn::RIGHT;
      // The sign of laterialPos has to agree with the edge: -1 for a creature on the left, 1 for
      // one on the right.
      EXPECT_EQ(e->laterialPos, p.x < 0 ? -1 : 1);
      // Side entries use only the stretch from centerY() up to spawnRangeY above it, so none comes
      // in below the centre.
      EXPECT_GE(p.y, spawn->centerY() - 1e-4);
      EXPECT_LE(p.y, spawn->centerY() + spawn->spawnRangeY + 1e-4);
    }
    // This must stop the test before the count below, because -1 would index outside the array.
    ASSERT_NE(side, -1) << "spawn " << i << " at " << p.x << ", " << p.y;
    EXPECT_NE(side, last) << "spawn " << i;
    EXPECT_EQ(side, spawn->lastSpawnPos);
    last = side;
    ++counts[side];
  }
  // An even split of 300 spawns gives 100 a side, so 60 leaves room for chance while still
  // catching a side that is rarely picked.
  for (int side = 0; side < 3; ++side) EXPECT_GT(counts[side], 60) << "side " << side;
}

// Compares one second of idle movement for a creature from the top, which only falls, with one
// from the right, which also moves inwards.
TEST_F(VacuumTest, IdleCreaturesDriftDownAndTowardsTheMiddle) {
  spawn->Stop();
  Enemy* straight = creatureAt({4, 8});
  // The spawner chose a side of its own for this creature, so the flags are overwritten to suit
  // the position it was put at.
  straight->isLateral = false;
  Enemy* fromRight = creatureAt({15, 5});
  fromRight->isLateral = true;
  fromRight->laterialPos = 1;
  seconds(1);
  EXPECT_NEAR(straight->transform().position().x, 4, 1e-4);
  EXPECT_NEAR(straight->transform().position().y, 8 - 3, 0.06f) << "3 units a second";
  EXPECT_NEAR(fromRight->transform().position().x, 15 - 1.5f, 0.03f) << "half as fast sideways";
  EXPECT_NEAR(fromRight->transform().position().y, 5 - 3, 0.06f);
}

// Covers three separate ends for a creature that is never swallowed: falling out of the band,
// being pushed out sideways and shrinking away. Each is watched through a handle, which turns
// false once the object is gone.
TEST_F(VacuumTest, CreaturesLeavingTheBandPushedOffOrShrunkToNothingAreRemoved) {
  spawn->Stop();
  // Beyond |y| 12.
  Handle<Object> low = creatureAt({0, -11.9f})->object().handle();
  // At 3 units a second, 0.1 s takes it from -11.9 to about -12.2, just past the edge.
  seconds(0.1f);
  EXPECT_FALSE(low);

  // With the zone at (-10, 0), a worried creature 7 from it is pushed along (-1, 0): it never leaves the band.
  vacuum->transform().setPosition({-10, -2, 0});
  // The zone sits some way above the vacuum's own origin. Measuring that offset and placing the
  // vacuum at -lift brings the zone to y = 0, level with the creature, so the push has no vertical
  // part.
  const float lift = zone().object().transform().position().y - vacuum->transform().position().y;
  vacuum->transform().setPosition({-10, -lift, 0});
  Enemy* pushed = creatureAt({-17, 0});
  pushed->state = EnemyState::Worried;
  pushed->movingTo = zone().object().handle();
  Handle<Object> off = pushed->object().handle();
  frames(1);
  EXPECT_LT(pushed->transform().position().x, -17) << "pushed off";
  seconds(1);
  EXPECT_FALSE(off) << "removed once out of the room, not left to live on unseen";

  // Drawn to a zone whose nozzle it never reaches, it shrinks to nothing.
  nozzle().setEnabled(false);
  Enemy* stuck = creatureAt(zone().object().transform().position().xy() + Vec2{1, 0});
  stuck->state = EnemyState::Worried;
  stuck->movingTo = zone().object().handle();
  Handle<Object> small = stuck->object().handle();
  seconds(1);
  // The raw pointer may only be used while the object lives, so the handle is checked before the
  // scale is read.
  ASSERT_TRUE(small);
  EXPECT_LT(stuck->transform().localScale().x, 0.2f);
  seconds(1.5f);
  EXPECT_FALSE(small) << "removed once too small to see";
}

// Follows one creature through real trigger contacts: the zone makes it worried, the pull carries
// it to the nozzle, and the nozzle scares it and removes it shortly after.
TEST_F(VacuumTest, AWorriedCreatureIsDrawnInTillItReachesTheNozzleAndIsSwallowed) {
  spawn->Stop();
  const Vec2 zoneAt = zone().object().transform().position().xy();
  Enemy* e = creatureAt(zoneAt + Vec2{2.5f, 0});
  frames(2);  // the trigger pass finds it inside the zone
  EXPECT_EQ(e->state, EnemyState::Worried);
  EXPECT_EQ(e->movingTo.get(), &zone().object());
  EXPECT_EQ(e->skeletonAnimation->currentAnimation(0), "worried");
  EXPECT_EQ(sounds(game->clips[1]), 1) << "the gulp";
  const float before = Vec2::distance(e->transform().position().xy(), zoneAt);
  frames(2);
  // With 60 frames a second, two frames at 15 units a second cover 0.5, so asking for 0.3 leaves
  // some slack.
  EXPECT_LT(Vec2::distance(e->transform().position().xy(), zoneAt), before - 0.3f) << "pulled at 15 units a second";
  EXPECT_LT(e->transform().localScale().x, 1) << "and shrinking";
  // The loop is capped at 60 frames, so a creature that never arrives fails the next check instead
  // of hanging the test.
  for (int i = 0; i < 60 && e->state != EnemyState::Scared; ++i) frames(1);
  ASSERT_EQ(e->state, EnemyState::Scared) << "the nozzle scared it";
  EXPECT_EQ(e->skeletonAnimation->currentAnimation(0), "scared");
  EXPECT_EQ(sounds(game->clips[0]), 1) << "the cry";
  // The count goes up at the touch, while the creature still exists, not when it is removed.
  EXPECT_EQ(game->swallowed, 1);
  Handle<Object> h = e->object().handle();
  seconds(0.2f);
  EXPECT_TRUE(h);
  seconds(0.1f);
  EXPECT_FALSE(h) << "swallowed 0.25 s after touching the nozzle";
}

// Calls the contact handler directly, so the puff can be examined before any frame has aged it.
TEST_F(VacuumTest, TheNozzleMakesAPuffOfOneOfFourColoursAndPulsesTheVacuum) {
  spawn->Stop();
  Enemy* e = creatureAt(zone().object().transform().position().xy());
  e->onTriggerEnter(nozzle());
  EXPECT_EQ(e->state, EnemyState::Scared);
  ParticleSystem* puff = nullptr;
  for (const auto& child : game->fxParent->children())
    if (auto* p = child->getComponent<ParticleSystem>()) puff = p;
  ASSERT_TRUE(puff);
  EXPECT_TRUE(puff->isPlaying());
  EXPECT_NEAR(puff->startColor.a, 0.35f, 1e-5);
  const Color c = puff->startColor;
  // Yellow, grey, green or black. Parts that a float holds exactly are compared exactly; 0.92 and
  // 0.016 need a tolerance.
  const bool known = (c.r == 1 && std::fabs(c.g - 0.92f) < 1e-4 && std::fabs(c.b - 0.016f) < 1e-4) ||
                     (c.r == 0.5f && c.g == 0.5f && c.b == 0.5f) || (c.r == 0 && c.g == 1 && c.b == 0) ||
                     (c.r == 0 && c.g == 0 && c.b == 0);
  EXPECT_TRUE(known) << c.r << " " << c.g << " " << c.b;
  seconds(0.1f);
  EXPECT_NEAR(vacuum->transform().localScale().x, 0.85f, 0.02f) << "the pulse";
  seconds(0.15f);
  EXPECT_NEAR(vacuum->transform().localScale().x, GameControllerVacuum::VACUUM_SCALE, 1e-4);
  // The earlier waits add up to 0.25 s, so another 0.8 s ends at 1.05 s, just beyond the puff's
  // life.
  Handle<Object> gone = puff->object().handle();
  seconds(0.8f);
  EXPECT_FALSE(gone) << "the puff is removed after 1 s";
}

// Once scared, a creature must not react again, or one creature could be counted as swallowed
// twice.
TEST_F(VacuumTest, AScaredCreatureIgnoresFurtherContacts) {
  spawn->Stop();
  Enemy* e = creatureAt({0, 9});
  e->onTriggerEnter(nozzle());
  const int cries = sounds(game->clips[0]);
  e->onTriggerEnter(zone());
  e->onTriggerEnter(nozzle());
  EXPECT_EQ(e->state, EnemyState::Scared);
  EXPECT_EQ(sounds(game->clips[1]), 0) << "no gulp";
  EXPECT_EQ(sounds(game->clips[0]), cries) << "no second cry";
  EXPECT_EQ(game->swallowed, 1);
}

TEST_F(VacuumTest, EveryZoneCatchGulpsAndAboutOneInFifteenAlsoSqueaks) {
  spawn->Stop();
  Enemy* e = creatureAt({0, 9});
  const int catches = 1500;
  // No frame runs between the contacts, so no sound object has expired when they are counted. A
  // worried creature, unlike a scared one, reacts to the zone each time.
  for (int i = 0; i < catches; ++i) e->onTriggerEnter(zone());
  EXPECT_EQ(sounds(game->clips[1]), catches);
  int squeaks = 0;
  for (const AudioClipRef& clip : game->enemyClips) squeaks += sounds(clip);
  // The expected number is 1500 / 15 = 100, and the limits accept anything between 50 and 200.
  EXPECT_GT(squeaks, catches / 15 / 2);
  EXPECT_LT(squeaks, catches / 15 * 2);
  Object& first = *game->fxParent->child(0);
  auto* source = first.getComponent<AudioSource>();
  EXPECT_GE(source->pitch, 0.8f);
  EXPECT_LE(source->pitch, 1.2f);
  seconds(game->clips[1]->length() + 0.1f);
  world.flushDestroys();
  EXPECT_EQ(sounds(game->clips[1]), 0) << "each sound object goes when its clip ends";
}

TEST_F(VacuumTest, TheVacuumRoarsWhileACreatureIsWithinSix) {
  spawn->Stop();
  const Vec2 at = vacuumAt();
  frames(1);
  EXPECT_EQ(vacuum->state, VacuumState::Idle);
  EXPECT_EQ(vacuum->audioSource->pitch, 1);
  Enemy* e = creatureAt(at + Vec2{-5.5f, -3});  // 6.3 away, and out of the zone
  // Without this the creature would drift during the frame and its distance would no longer be the
  // chosen one.
  e->moveSpeed = 0;
  frames(1);
  EXPECT_EQ(vacuum->state, VacuumState::Idle);
  // Level with the vacuum the distance is just 5.5, which is inside the limit of 6.
  e->transform().setPosition({at.x - 5.5f, at.y, 0});
  frames(1);
  EXPECT_EQ(vacuum->state, VacuumState::Action);
  EXPECT_EQ(vacuum->audioSource->pitch, 2);
  EXPECT_EQ(vacuum->skeletonAnimation->currentAnimation(0), "action");
  EXPECT_TRUE(vacuum->audioSource->isPlaying());
  e->object().destroy();
  frames(2);
  EXPECT_EQ(vacuum->state, VacuumState::Idle) << "none left near";
  EXPECT_EQ(vacuum->audioSource->pitch, 1);
  EXPECT_EQ(vacuum->skeletonAnimation->currentAnimation(0), "iddle-normal");
}

// Checks that the first grab has to land on the vacuum, that later touches need not, and that the
// area's two limit corners bound each axis separately.
TEST_F(VacuumTest, OnceGrabbedEveryPressOfThatFingerMovesTheVacuumClampedToItsArea) {
  spawn->Stop();
  const Vec2 start = vacuumAt();
  down({-5, -1});  // not on the vacuum: nothing
  up({-5, -1});
  EXPECT_EQ(vacuumAt(), start);
  down(start);
  move(start + Vec2{2, 1});
  frames(1);
  EXPECT_NEAR(vacuumAt().x, start.x + 2, 1e-3);
  up(start + Vec2{2, 1});
  const Vec2 limitA = game->vacuum->limitA->transform().position().xy();
  const Vec2 limitB = game->vacuum->limitB->transform().position().xy();
  struct Case {
    Vec2 finger, at;
  };
  // The finger at (16.5, 0) is held back in x only, (-16.5, 9) in both axes, and (3, -9.3) in y
  // only. This makes limitA the upper left corner and limitB the lower right one.
  const Case cases[] = {
      {{-8, 2}, {-8, 2}},
      {{16.5f, 0}, {limitB.x, 0}},
      {{-16.5f, 9}, {limitA.x, limitA.y}},
      {{3, -9.3f}, {3, limitB.y}},
  };
  for (const Case& c : cases) {
    down(c.finger);  // lifting did not let go: a touch anywhere moves it there
    frames(3);       // a press report, then a physics step
    EXPECT_NEAR(vacuumAt().x, c.at.x, 1e-3) << "finger at " << c.finger.x << ", " << c.finger.y;
    EXPECT_NEAR(vacuumAt().y, c.at.y, 1e-3) << "finger at " << c.finger.x << ", " << c.finger.y;
    up(c.finger);
  }
  const Vec2 before = vacuumAt();
  leave();
  down({6, 3});  // the shared dispatcher still reports, but the hidden vacuum stays put
  frames(2);
  up({6, 3});
  EXPECT_EQ(vacuumAt(), before);
}

// Leaves spawning on and the vacuum untouched, and samples the room once a second for the largest
// crowd and for creatures too small to see.
TEST_F(VacuumTest, SpawningNeverStopsAndNothingPilesUpAfterTwoMinutes) {
  int most = 0;
  for (int second = 0; second < 120; ++second) {
    seconds(1);
    most = std::max(most, static_cast<int>(creatures().size()));
    for (Enemy* e : creatures()) {
      if (e->state == EnemyState::Scared) continue;  // on its way into the nozzle
      // The size is compared without its sign; anything below this scale should already have been
      // removed.
      ASSERT_GE(std::fabs(e->transform().localScale().x), Enemy::VANISHED_SCALE);
    }
  }
  EXPECT_GT(static_cast<int>(creatures().size()), 5) << "still spawning";
  EXPECT_LT(most, 60) << "bounded by the band and the shrinking";
  EXPECT_GT(game->swallowed, 0) << "some drifted into the parked vacuum";
}

TEST_F(VacuumTest, ExitStopsSpawningAndInitStartsAClearRoomWithOneBreathPerCloud) {
  seconds(2);
  ASSERT_FALSE(creatures().empty());
  leave();
  const std::size_t left = room().childCount();
  seconds(1);
  EXPECT_EQ(room().childCount(), left) << "no spawning while away";
  enter();
  // Carries out pending destroys, so that creatures cleared on entry are really gone before the
  // count.
  world.flushDestroys();
  EXPECT_LE(creatures().size(), 1u) << "a clear room (the first creature comes at once)";
  EXPECT_EQ(game->swallowed, 0);
  // SetUp has already entered once, so this is the second entry. A count of 2 would mean the first
  // entry's tween was still running beside the new one.
  for (const auto& cloud : game->dustClouds) EXPECT_EQ(Tween::countTweensOf(cloud->transform()), 1);
  EXPECT_EQ(Tween::countTweensOf(game->vacuumDustCloud->transform()), 1);
  EXPECT_TRUE(vacuum->audioSource->isPlaying()) << "humming again";
}

}  // namespace
}  // namespace vb::test
