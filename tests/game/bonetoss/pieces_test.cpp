// The bones, rows and items frame by frame: throwing, the one bone that listens,
// the 2 s limit, falls down a column, bombs and the special item, rows that go
// and come, and the scene faults the pieces must survive.
#include "engine/physics/box_collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "engine/scene/instantiate.h"
#include "tests/game/bonetoss/fixture.h"

namespace vb::test {
namespace {

// The first tap sits 1.5 units below the bone's centre and must leave it unthrown and at rest. The
// second sits above it, and the flight has to keep that finger's direction even when a later tap
// points elsewhere.
TEST_F(BoneTossTest, ATouchAboveThrowsTheBoneTowardsTheFingerAndOneBelowDoesNot) {
  LanzarHueso* first = bone();
  const Vec2 start = where(*first);
  tap(start + Vec2{1, -1.5f});  // below: nothing
  frames(5);
  EXPECT_FALSE(first->Lanzado);
  EXPECT_EQ(first->rigidbody2D->velocity(), (Vec2{0, 0}));

  // An offset of (3, 2) gives the slope 3 / 2 = 1.5 expected below. Comparing the ratio of the
  // velocity's parts checks the aim without depending on how strong the throw is.
  const Vec2 finger = start + Vec2{3, 2};
  tap(finger);
  frames(2);
  ASSERT_TRUE(first->Lanzado);
  Vec2 v = first->rigidbody2D->velocity();
  EXPECT_NEAR(v.x / v.y, 1.5f, 0.01f) << "straight at the finger";
  EXPECT_GT(v.y, 0);
  EXPECT_TRUE(first->starParticles) << "a trail of stars";
  EXPECT_TRUE(bones().audioSource->isPlaying()) << "the throw sound";
  // The unwrapped angle does not jump back at 360 degrees, so the difference over a few frames
  // stays valid wherever the spin happens to be. Six frames are 0.1 s, and 1000 x 0.1 = 100
  // degrees.
  const float angle = first->transform().localEulerAnglesUnwrapped().z;
  frames(6);
  EXPECT_NEAR(first->transform().localEulerAnglesUnwrapped().z - angle, 100, 1) << "1000 degrees a second";

  tap(start + Vec2{-3, 2});  // a flying bone takes no second throw
  frames(2);
  // A second push towards (-3, 2) would pull the ratio away from 1.5, so an unchanged slope shows
  // that the tap added no force.
  EXPECT_NEAR(first->rigidbody2D->velocity().x / first->rigidbody2D->velocity().y, 1.5f, 0.01f);
}

TEST_F(BoneTossTest, ATapOnTheBoneTossesItUpWithASmallSidewaysPush) {
  // The second offset lies below the bone's centre and still throws it, because the finger is on
  // the bone. The rule that a touch below does nothing holds only for touches off it.
  for (Vec2 offset : {Vec2{0, 0.2f}, Vec2{0.2f, -0.25f}}) {  // its upper and its lower half
    LanzarHueso* b = bone();
    tap(where(*b) + offset);
    frames(1);
    ASSERT_TRUE(b->Lanzado) << "offset " << offset.x << ", " << offset.y;
    // The push is (-1.5..1.5, 1.25..1.75) x 100 newtons over one 0.02 s step.
    Vec2 v = b->rigidbody2D->velocity() * b->rigidbody2D->mass / (LanzarHueso::THROW_FORCE * 0.02f);
    // Multiplying by the mass and dividing by force times step turns the velocity back into the
    // push that caused it. The extra 0.001 in each bound leaves room for rounding at the ends of
    // the random range.
    EXPECT_LE(std::abs(v.x), 1.501f);
    EXPECT_GE(v.y, 1.249f);
    EXPECT_LE(v.y, 1.751f);
    // Waiting 2.1 s passes the 2 s limit, so the second round of the loop starts with a fresh
    // bone, not one already in flight.
    seconds(2.1f);
    ASSERT_NE(bone(), b) << "the next bone";
  }
}

// The two waits bracket the limit: at 1.9 s the thrown bone is still the current one, at 2.1 s it
// has been replaced. The spent bone must then be cut off completely, or a touch meant for its
// successor could throw it again.
TEST_F(BoneTossTest, ABoneThatHitsNothingFor2SecondsIsReplacedAndOnlyTheNewOneListens) {
  LanzarHueso* first = bone();
  tap(where(*first) + Vec2{-7.5f, 0.2f});  // almost flat, into the left wall
  seconds(1.9f);
  EXPECT_EQ(bone(), first) << "still within its 2 s";
  EXPECT_TRUE(first->Lanzado);
  seconds(0.2f);
  LanzarHueso* second = bone();
  ASSERT_NE(second, first) << "a new bone";
  EXPECT_TRUE(first->Desactivado);
  EXPECT_FALSE(first->Lanzado);
  // The spent bone moves to another parent, so the holder's children contain just the bone that
  // waits. With gravity 4 and its collider off it drops away without striking items on its way
  // down.
  EXPECT_EQ(first->object().parent(), &basura());
  EXPECT_EQ(first->rigidbody2D->gravityScale, 4);
  EXPECT_FALSE(first->object().getComponent<CircleCollider2D>()->enabled());
  EXPECT_EQ(second->object().parent(), &bones().object());

  frames(1);  // the new bone has taken the touches
  tap(where(*second) + Vec2{0, 3});
  frames(1);
  EXPECT_TRUE(second->Lanzado);
  EXPECT_TRUE(first->Desactivado);

  // The handle turns empty when the object is destroyed, which a plain pointer cannot show. After
  // the wait below, first must not be used any more.
  Handle<Object> gone(&first->object());
  seconds(1.5f);
  EXPECT_FALSE(gone) << "removed once below y = -15";
}

// Row 0 is the lowest, so hitting row 2 has two items below it to take along. All three must react
// as if hit: loose, collider off and sounding.
TEST_F(BoneTossTest, AHitKnocksTheItemAndTheColumnBelowItWithABubbleSoundEach) {
  Item* top = item(2, 1);
  Item* middle = item(1, 1);
  Item* low = item(0, 1);
  // A fixed plain element keeps bombs and the special item out of this column. Either would knock
  // items in other columns as well and spoil the check that the neighbours stay.
  for (Item* i : {top, middle, low}) i->setElemento(3);  // plain items
  LanzarHueso* b = bone();
  hitWithBone(*top);
  EXPECT_TRUE(b->Desactivado) << "the bone's flight ends at the first item";
  EXPECT_FALSE(b->object().getComponent<CircleCollider2D>()->enabled()) << "it knocks one item only";
  for (Item* i : {top, middle, low}) {
    EXPECT_TRUE(knocked(*i)) << i->object().name();
    EXPECT_FALSE(i->object().getComponent<CircleCollider2D>()->enabled());
    EXPECT_TRUE(i->audioSource->isPlaying()) << "a bubble sound";
  }
  // Columns 0 and 2 of the middle row touch the falling column on both sides, so a fall that
  // spread sideways would show here first.
  for (std::size_t c : {0u, 2u}) EXPECT_FALSE(knocked(*item(1, c))) << "the next columns stay";
  frames(3);
  EXPECT_GT(top->object().getComponent<Body2D>()->velocity().y, 0) << "knocked loose with a hop";
  Object& lowest = low->object();
  while (lowest.transform().position().y > -5) frames(1);
  // One more frame lets the item act on the height it has just reached. Leaving the row at y = -5
  // and being removed at y = -15 are separate steps, and the handle is taken between them.
  frames(1);
  EXPECT_EQ(lowest.parent(), &basura()) << "below y = -5 it leaves its row";
  Handle<Object> fallen(&lowest);
  seconds(1);
  EXPECT_FALSE(fallen) << "removed below y = -15";
}

// The bombs sit diagonally next to each other at (0, 1) and (1, 2), so a chain reaction is the
// only way the items around the second one can fall. Every other item is plain, which keeps
// further blasts out.
TEST_F(BoneTossTest, ABombBlowsUpItsNeighboursAndSetsOffTheBombsInItsBlast) {
  for (Item* i : allItems()) i->setElemento(4);
  item(0, 1)->setElemento(Item::BALL_BOMB);
  item(1, 2)->setElemento(Item::BALL_BOMB);  // a neighbour: goes off too and reaches further
  // Column 4 is two columns away from the second bomb, just beyond the one place in each direction
  // that a blast reaches.
  Item* far = item(0, 4);
  hitWithBone(*item(0, 1));
  // The chain needs time: the first bomb is checked after 3 frames and the second after 6, since
  // the second goes off only once the first blast has reached it.
  frames(3);
  EXPECT_TRUE(item(0, 1)->Bomba->activeSelf());
  EXPECT_TRUE(item(0, 1)->audioSource->isPlaying()) << "the explosion";
  frames(3);
  EXPECT_TRUE(item(1, 2)->Bomba->activeSelf()) << "set off by the first blast";
  for (auto [r, c] : {std::pair{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}) EXPECT_TRUE(knocked(*item(r, c))) << r << c;
  // None of these five touches the first bomb at (0, 1). For example, (2, 1) is two rows above it
  // but diagonal to (1, 2), so its fall proves that the second blast happened.
  for (auto [r, c] : {std::pair{0, 3}, {1, 3}, {2, 1}, {2, 2}, {2, 3}})
    EXPECT_TRUE(knocked(*item(r, c))) << "in the second bomb's blast " << r << c;
  EXPECT_FALSE(knocked(*far)) << "out of both blasts";
  EXPECT_FALSE(knocked(*item(2, 4)));
  seconds(0.2f);
  EXPECT_FALSE(item(0, 1)->Bomba->getComponent<CircleCollider2D>()->enabled()) << "a blast lasts 0.1 s";
}

TEST_F(BoneTossTest, TheSpecialItemKnocksEveryItemLooseAlsoOfRowsMadeAfterIt) {
  Item* special = item(0, 2);
  special->setElemento(Item::BALL_SPECIAL);
  // A row made after the special item's own: the sweep finds the items hanging at the hit.
  rows().back()->destroy();
  // The destroyed row has to disappear and its replacement be made before the items are collected.
  // The result is again 3 rows of 5, which makes 15.
  frames(2);
  ASSERT_EQ(rows().size(), 3u);
  std::vector<Item*> before = allItems();
  ASSERT_EQ(before.size(), 15u);
  hitWithBone(*special);
  for (Item* i : before) EXPECT_TRUE(knocked(*i)) << i->object().name();
  EXPECT_TRUE(game->object().find("Thunder")->getComponent<ParticleSystem>()->isPlaying()) << "the lightning";
  // The list holds one entry for each item swept, the special one included, and the routine that
  // plays their bubble sounds runs on the special item itself.
  EXPECT_EQ(special->BubbleObj.size(), 15u);
  EXPECT_TRUE(special->isRoutineRunning("multipleBubbleSounds"));
  seconds(2);
  EXPECT_EQ(rows().size(), 3u) << "three new rows";
  for (Item* i : allItems()) EXPECT_FALSE(knocked(*i));
}

// The spawn point is the top place and each older row hangs one more suma.y below it, which is why
// the lowest is at spawnY + 2 * step. Removing the lowest row must shift the other two by one
// place and leave the top free for a new one.
TEST_F(BoneTossTest, AnEmptiedRowGoesAndANewOneMovesInAtTheTop) {
  // Plain items keep each hit to the row being emptied: a hit takes along only what hangs below,
  // and nothing hangs below row 0.
  for (Item* i : allItems()) i->setElemento(5);
  Object* low = rows()[0];
  Object* middle = rows()[1];
  Object* high = rows()[2];
  const float spawnY = at("PosicionSpawn").transform().position().y;
  const float step = spawner().suma.y;
  EXPECT_NEAR(high->transform().position().y, spawnY, 1e-4);
  EXPECT_NEAR(middle->transform().position().y, spawnY + step, 1e-4);
  EXPECT_NEAR(low->transform().position().y, spawnY + 2 * step, 1e-4);
  for (Item* i : itemsOf(0)) {
    hitWithBone(*i);  // the next bone appears once the last one has left the basket
    ASSERT_TRUE(knocked(*i));
  }
  Handle<Object> emptied(low);
  seconds(0.5f);
  // A row with all its items knocked still exists while they fall, because they remain its
  // children until they pass y = -5. The new row therefore comes well after the last hit.
  EXPECT_TRUE(emptied) << "its items are still falling through it";
  seconds(1.5f);
  EXPECT_FALSE(emptied) << "gone once its last item fell below y = -5";
  ASSERT_EQ(rows().size(), 3u) << "always three";
  // The order of the rows follows their height, so the old middle row now has index 0 and the
  // newcomer is last.
  EXPECT_EQ(rows()[0], middle);
  EXPECT_EQ(rows()[1], high);
  EXPECT_NEAR(middle->transform().position().y, spawnY + 2 * step, 1e-4) << "the rows move down by suma";
  EXPECT_NEAR(rows()[2]->transform().position().y, spawnY, 1e-4) << "the new row at the spawn point";
  EXPECT_EQ(itemsOf(2).size(), 5u);
  for (Item* i : itemsOf(2)) EXPECT_TRUE(i->onBomb) << "wired as it came";
}

TEST_F(BoneTossTest, AnItemHitBeforeItIsWiredCallsNothing) {
  Item* lone = item(0, 0);
  lone->setElemento(2);
  // Falling is the item's own work, while the princess's reaction goes through onBomb. With that
  // callback empty the item must still drop, and the game must stay at -1, its value before any
  // hit.
  lone->onBomb.clear();
  hitWithBone(*lone);
  EXPECT_TRUE(knocked(*lone));
  EXPECT_EQ(game->tipeOfBall, -1) << "no reaction";
  EXPECT_FALSE(game->isRoutineRunning("playAnimationPrincess"));
}

TEST_F(BoneTossTest, EveryItemOfARowIsWiredEvenWhenItHoldsMoreThanFive) {
  Object* row = rows()[0];
  instantiate(item(0, 0)->object(), Vec3{-5.4f, where(*item(0, 0)).y, 0}, 0, row)->setActive(true);
  instantiate(item(0, 0)->object(), Vec3{5.4f, where(*item(0, 0)).y, 0}, 0, row)->setActive(true);
  ASSERT_EQ(itemsOf(0).size(), 7u);
  // The two copies joined after their row was wired, so the wiring is run again. The list must
  // then hold 3 x 5 + 2 = 17 items; keeping the entries of an earlier run would make it longer.
  game->setBallCallBacks();
  EXPECT_EQ(game->elementoAleatorio.size(), 17u);
  Item* seventh = itemsOf(0).back();
  ASSERT_TRUE(seventh->onBomb);
  seventh->setElemento(1);
  hitWithBone(*seventh);
  EXPECT_EQ(game->tipeOfBall, Item::HIT_OTHER);
}

// The ledge lies 0.8 units under a lowest-row item, where the fall looks for more to drop. It has
// a collider but no body, so the search has to cope with a missing body.
TEST_F(BoneTossTest, AFallStopsAtAWallWithAnotherTagAndNoBody) {
  Item* low = item(0, 3);
  low->setElemento(6);
  Object* ledge = world.createObject("Ledge", &game->object());
  ledge->setTag("Wall");
  ledge->transform().setPosition(Vec3{where(*low).x, where(*low).y - 0.8f, 0});
  auto* box = ledge->addComponent<BoxCollider2D>();
  box->size = {1.5f, 0.2f};
  hitWithBone(*low);
  EXPECT_TRUE(knocked(*low));
  EXPECT_EQ(box->attachedBody(), nullptr);
  const float ledgeY = ledge->transform().position().y;
  seconds(0.5f);
  // An exact comparison is right here because the ledge must not move at all. The falling item
  // itself is not held up by it.
  EXPECT_EQ(ledge->transform().position().y, ledgeY) << "nothing to drop";
  EXPECT_LT(where(*low).y, ledgeY) << "the item fell past it";
}

// Both spawners look into one shared holder. If the second looked at its own object, it would find
// no bone there and make one in addition to the first spawner's.
TEST_F(BoneTossTest, SpawnersMakeAtMostOneBoneAndThreeRowsAFrame) {
  // A second bone spawner whose holder (the object tagged "SpawnHuesos") is not its own object.
  Object* other = world.createObject("OtherSpawner", &game->object());
  auto* spawner2 = other->addComponent<SpawnHuesos>();
  spawner2->prefabHueso = bones().prefabHueso;
  spawner2->actualHueso = bones().prefabHueso.front();
  EXPECT_EQ(spawner2->spawnHuesos.get(), &bones().object());
  // Removing the waiting bone gives both spawners a reason to make one in the same frames.
  // Whichever comes second must see the other's bone and hold back.
  bone()->object().destroy();
  frames(3);
  EXPECT_EQ(other->childCount(), 0u);
  EXPECT_EQ(bones().object().childCount(), 1u) << "one new bone, checked and made in the same holder";

  // A row spawner with nothing to copy logs once and goes on.
  Object* empty = world.createObject("EmptyRows", &game->object());
  empty->addComponent<SpawnFilas>();
  frames(3);
  EXPECT_EQ(empty->childCount(), 0u);
  // Three frames have run without anything to copy, so a message in each of them would give 3 and
  // not 1.
  int errors = 0;
  for (const auto& line : log.lines) errors += line.find("needs 'Fila'") != std::string::npos ? 1 : 0;
  EXPECT_EQ(errors, 1);
  log.lines.clear();
}

}  // namespace
}  // namespace vb::test
