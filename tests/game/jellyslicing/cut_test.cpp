// Cutting: halves and splash, when a blade cuts and when it does not, and the
// guards (one cut per jelly per frame, only real jellies, only while shown).
#include "engine/input/touch.h"
#include "engine/physics/box_collider.h"
#include "tests/game/jellyslicing/fixture.h"

namespace vb::test {
namespace {

TEST_F(SlicingTest, ACutJellyBurstsIntoASplashOfItsColourAndTwoHalves) {
  Jelly* jelly = place({1, 1});
  jelly->getAttachedRigidbody()->setVelocity({2, 3});
  const std::string colour = Jelly::skinCollection[static_cast<std::size_t>(jelly->actualColor)];
  const float scale = jelly->transform().localScale().x;
  Handle<Object> cut(&jelly->object());
  // Taken before the cut: one jelly goes and two halves come, so the count rises by one.
  const std::size_t before = jellies().size();
  down({-2, 1});
  move(positionOf(*jelly));
  EXPECT_FALSE(cut) << "gone at the end of the frame of the cut";
  std::vector<Jelly*> halves = jellies();
  ASSERT_EQ(halves.size(), before + 1) << "the jelly out, two halves in";
  ASSERT_EQ(splashes(), 1);
  for (const auto& child : game->jellyParent->children()) {
    if (!child->getComponent<Jelly>()) {
      EXPECT_EQ(child->name(), "Splash" + colour);
    }
  }
  // Relies on new jellies being added at the end, the left half before the right.
  Jelly* leftHalf = halves[halves.size() - 2];
  Jelly* rightHalf = halves[halves.size() - 1];
  for (Jelly* half : {leftHalf, rightHalf}) {
    EXPECT_TRUE(half->imImmune);
    EXPECT_NEAR(half->getAttachedRigidbody()->velocity().y, 9, 0.5f) << "upwards at 9 whatever the jelly's speed";
  }
  // The halves keep the jelly's sideways speed of 2 and are pushed 5 apart either way, giving -3
  // and 7. The 0.5 allows for the time simulated since the cut.
  EXPECT_LT(leftHalf->getAttachedRigidbody()->velocity().x, 2 - 5 + 0.5f);
  EXPECT_GT(rightHalf->getAttachedRigidbody()->velocity().x, 2 + 5 - 0.5f);
  // Lifts the finger well above the half, so that the blade is not there to cut it when the
  // immunity ends.
  up(positionOf(*leftHalf) + Vec2{0, 5});
  seconds(0.15f);
  EXPECT_NEAR(leftHalf->transform().localScale().x, scale * 0.5f, 1e-3) << "half its size";
  // 0.35 s after the cut in all, past the longest immunity of 0.3 s.
  seconds(0.2f);
  EXPECT_FALSE(leftHalf->imImmune) << "cuttable after 0.1 to 0.3 s";
  EXPECT_FALSE(rightHalf->imImmune);
}

TEST_F(SlicingTest, AHalfCannotBeCutAgainUntilItsImmunityEnds) {
  place({0, 0});
  down({-2, 0});
  move({0, 0});
  std::vector<Jelly*> halves = jellies();
  ASSERT_GE(halves.size(), 2u);
  // Without gravity, and with the chosen half stopped below, the half stays where the finger is.
  // Otherwise it would drift off and escape the second cut for the wrong reason.
  for (Jelly* half : halves) half->getAttachedRigidbody()->gravityScale = 0;
  Jelly* half = halves.back();
  half->getAttachedRigidbody()->stop();
  Handle<Object> kept(&half->object());
  const Vec2 at = positionOf(*half);
  // The finger goes on moving over the half while it is immune (under 0.1 s): no second cut.
  for (int i = 0; i < 5; ++i) move(at + Vec2{0.02f * static_cast<float>(i % 2), 0});
  up(at);
  EXPECT_TRUE(kept);
  EXPECT_EQ(splashes(), 1);
  seconds(0.35f);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(half->imImmune);
  // Comes in from 1.5 units to the left, so the blade arrives moving, as in a real slash.
  down(at + Vec2{-1.5f, 0});
  move(at);
  EXPECT_FALSE(kept) << "cut again once the immunity is over";
  EXPECT_EQ(splashes(), 2);
  up(at);
}

TEST_F(SlicingTest, AFingerAtRestCutsNothingUntilItMovesAgain) {
  down({-4, 2});
  frames(3);  // resting: stationary reports
  // Placed after the finger has come to rest, so the overlap begins without any movement of the
  // blade: contact alone must not cut.
  Jelly* jelly = place({-4, 2});
  Handle<Object> held(&jelly->object());
  frames(10);
  EXPECT_TRUE(held) << "a resting finger under a jelly does not cut";
  EXPECT_EQ(splashes(), 0);
  move({-4.05f, 2});
  frames(1);
  EXPECT_FALSE(held) << "it cuts on the report after it moved";
  EXPECT_EQ(splashes(), 1);
}

TEST_F(SlicingTest, TwoBladesInOneFrameCutAJellyOnce) {
  Jelly* jelly = place({3, -1});
  // Injected directly so that both pointers go down, and later move, within one frame. They start
  // 2 units either side of the jelly and end 0.1 from its centre.
  input->injectDown(1, pixels({1, -1}));
  input->injectDown(2, pixels({5, -1}));
  frames(1);
  input->injectMove(1, pixels({2.9f, -1}));
  input->injectMove(2, pixels({3.1f, -1}));
  Handle<Object> cut(&jelly->object());
  const std::size_t before = jellies().size();
  frames(1);
  EXPECT_FALSE(cut);
  EXPECT_EQ(splashes(), 1) << "one splash";
  // Cutting twice would take one jelly and add four halves, a rise of three instead of one.
  EXPECT_EQ(jellies().size(), before + 1) << "two halves, not four";
}

TEST_F(SlicingTest, TwelveFingersDriveTwelveBladesAndAThirteenthNone) {
  // Thirteen pointers: twelve touches and, in desktop builds, the mouse (finger 10, which touches
  // then skip). Blades follow finger ids 0 to 11, so twelve pointers have one and one has none.
  std::vector<Vec2> spots;
  // The spots lie 1.5 units apart from x = -9 to 9, so the 0.02 tolerance below can match a blade
  // to one spot at most.
  for (int i = 0; i < 13; ++i)
    spots.push_back({-9.0f + 1.5f * static_cast<float>(i), 3.0f - 0.3f * static_cast<float>(i)});
  const int touchCount = isDesktopBuild() ? 12 : 13;
  for (int i = 0; i < touchCount; ++i) input->injectDown(100 + i, pixels(spots[static_cast<std::size_t>(i)]));
  if (isDesktopBuild()) input->injectMouseDown(pixels(spots[12]));
  frames(1);
  std::vector<std::pair<int, Vec2>> pointers;  // finger id, where
  // The size is read before the entry is added, so the nth touch is paired with the nth spot. This
  // relies on touches() keeping the order of injection.
  for (const Touch& t : input->touches()) pointers.emplace_back(t.fingerId, spots[pointers.size()]);
  if (isDesktopBuild()) pointers.emplace_back(kMouseFingerId, spots[12]);
  ASSERT_EQ(pointers.size(), 13u);
  ASSERT_EQ(game->fingerKnifes.size(), 12u);
  int driven = 0;
  for (const auto& [id, where] : pointers) {
    // In a desktop build the touches take ids 0 to 9, 11 and 12 and the mouse takes 10; elsewhere
    // the touches take 0 to 12. Either way id 12 is the one left without a blade.
    bool hasBlade = id >= 0 && id < 12;
    driven += hasBlade ? 1 : 0;
    for (int b = 0; b < 12; ++b) {
      bool there = Vec2::distance(blade(b).transform().position().xy(), where) < 0.02f;
      // Checked in both directions: the blade with the finger's id is at the spot, and no other
      // blade is.
      EXPECT_EQ(there, b == id) << "blade " << b << ", finger " << id;
    }
  }
  EXPECT_EQ(driven, 12);
  // Moves every pointer half a unit, since a trail gets its second point from motion.
  for (int i = 0; i < touchCount; ++i)
    input->injectMove(100 + i, pixels(spots[static_cast<std::size_t>(i)] + Vec2{0.5f, 0}));
  if (isDesktopBuild()) input->injectMouseMove(pixels(spots[12] + Vec2{0.5f, 0}));
  frames(3);
  for (int b = 0; b < 12; ++b)
    EXPECT_GE(blade(b).particle->getComponent<TrailRenderer>()->positionCount(), 2) << "a trail behind blade " << b;
  for (int i = 0; i < touchCount; ++i) input->injectUp(100 + i, pixels(spots[static_cast<std::size_t>(i)]));
  if (isDesktopBuild()) input->injectMouseUp(pixels(spots[12]));
  frames(1);
  // At most one point left means there is no segment to draw, so the next touch does not start
  // with a streak from the old place.
  for (int b = 0; b < 12; ++b)
    EXPECT_LE(blade(b).particle->getComponent<TrailRenderer>()->positionCount(), 1) << "trail " << b << " cleared";
}

TEST_F(SlicingTest, BladesCutOnlyRealJelliesAndOnlyWhileTheMinigameShows) {
  // Something else tagged "Jelly", outside the minigame.
  Object* impostor = world.createObject("Impostor");
  // It has the tag and a collider but no Jelly component, so a blade that went by the tag alone
  // would cut it.
  impostor->setTag("Jelly");
  impostor->transform().setPosition({-6, -2, 0});
  // The box covers x from -7 to -5, so both moves below end inside it and the blade is over it for
  // more than one report.
  impostor->addComponent<BoxCollider2D>()->size = {2, 2};
  down({-8, -2});
  move({-6, -2});
  move({-5.9f, -2});
  up({-5.9f, -2});
  EXPECT_EQ(splashes(), 0);
  EXPECT_FALSE(impostor->destroyRequested());

  // Remembered to show that the blade stands still after Exit, although the same finger path is
  // repeated.
  const Vec2 before = blade(0).transform().position().xy();
  game->Exit();
  down({-8, -2});
  move({-6, -2});
  move({-5.9f, -2});
  EXPECT_EQ(blade(0).transform().position().xy().x, before.x) << "a hidden blade follows nothing";
  up({-5.9f, -2});
  EXPECT_FALSE(impostor->destroyRequested());
}

TEST_F(SlicingTest, InitClearsTheJelliesAndExitStopsTheTosses) {
  seconds(5);
  ASSERT_FALSE(jellies().empty());
  game->Exit();
  const std::size_t away = game->jellyParent->childCount();
  seconds(5);
  // Not an exact count: jellies already in the air may still be removed while hidden, but none may
  // be added.
  EXPECT_LE(game->jellyParent->childCount(), away) << "no toss while hidden";
  // The finger is down while Init runs, so the blades have to be reset with a touch in progress:
  // unable to cut and silent, rather than carrying on with the held finger.
  down({0, 0});
  game->Init();
  // Gives the removals requested by Init a frame to be carried out before the children are
  // counted.
  frames(1);
  EXPECT_EQ(game->jellyParent->childCount(), 0u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_FALSE(blade(i).ableToCut) << "blade " << i;
    EXPECT_FLOAT_EQ(blade(i).audioSource->volume, 0) << "blade " << i;
  }
  up({0, 0});
  // Long enough for the first toss after Init, which shows that Exit stopped the tosses without
  // ending them for good.
  seconds(1.6f);
  EXPECT_FALSE(jellies().empty()) << "tossing again";
}

}  // namespace
}  // namespace vb::test
