// The fireworks with a rocket per finger: rockets drawn and burst by several
// fingers, the sky's border, eleven fingers and a twelfth, the hint and its
// silent rocket, and leaving and coming back.
#include <algorithm>

#include "engine/input/touch.h"
#include "game/input/touch_handler.h"
#include "tests/game/fireworks/fixture.h"

namespace vb::test {
namespace {

// Plays fingers on the sky and follows each rocket from touch to burst. A finger that starts
// inside the sky takes one of the eleven rockets in `fireworks`; its lift frees the rocket and
// raises `fireworksDied` at once, while the burst appears about 0.1 s later as another child of
// `fireworksParent`. Hence the short waits before bursts are counted. The helpers down, move and
// up pass through screen pixels, so positions are compared with a tolerance, whereas `dispatch`
// hands over exact world points. The hint draws with a separate rocket under `fingerPosition`.
TEST_F(RocketsTest, TwoFingersDrawTwoRocketsAndEachBurstsWhereItLifts) {
  ASSERT_EQ(game->fireworks.size(), 11u);
  const int before = vibrations();
  down({-3, 0}, 0);
  down({3, -1}, 1);
  EXPECT_EQ(rocketsOnAir(), 2);
  Firework& first = *game->fireworks[0];
  Firework& second = *game->fireworks[1];
  EXPECT_TRUE(first.rastroFirework->object().activeSelf()) << "the trail shows";
  EXPECT_TRUE(first.audioSource->isPlaying()) << "and fizzes";
  move({-2.5f, 1}, 0);
  move({3.5f, 0}, 1);
  EXPECT_NEAR(first.transform().position().x, -2.5f, 1e-4f);
  EXPECT_EQ(first.transform().position().z, -5);
  EXPECT_NEAR(second.transform().position().y, 0, 1e-4f);
  up({-2.5f, 1}, 0);
  up({3.5f, 0}, 1);
  EXPECT_EQ(rocketsOnAir(), 0);
  EXPECT_FALSE(first.rastroFirework->emissionEnabled) << "the trail runs out";
  EXPECT_TRUE(bursts().empty()) << "a tenth of a second later";
  seconds(0.1f);
  std::vector<Object*> shown = bursts();
  ASSERT_EQ(shown.size(), 2u);
  // Sorted by x so that the checks don't depend on the order in which the bursts were added to the
  // holder.
  std::sort(shown.begin(), shown.end(),
            [](Object* a, Object* b) { return a->transform().position().x < b->transform().position().x; });
  EXPECT_NEAR(shown[0]->transform().position().x, -2.5f, 1e-4f);
  EXPECT_NEAR(shown[0]->transform().position().y, 1, 1e-4f);
  EXPECT_NEAR(shown[1]->transform().position().x, 3.5f, 1e-4f);
  for (Object* b : shown)
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(b->child(i)->getComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(vibrations(), before + 2);
  EXPECT_EQ(Vibrator::global().lastMilliseconds(), 100);
  EXPECT_EQ(game->fireworksDied, 2);
  // With the 0.1 s above this is about 2 s after the lifts, just before the bursts go; the next
  // 0.15 s passes the 2.1 s mark.
  seconds(1.9f);
  EXPECT_EQ(bursts().size(), 2u);
  seconds(0.15f);
  EXPECT_TRUE(bursts().empty()) << "each burst goes 2.1 s after its finger lifted";
}

TEST_F(RocketsTest, ANewRocketDoesNotDragTheLastBurstAlong) {
  rocket({-3, -1});
  seconds(0.15f);
  ASSERT_EQ(bursts().size(), 1u);
  // A copy taken before the new rocket moves, so a burst still tied to the finger or its rocket
  // would show up as a changed position.
  const Vec3 at = bursts()[0]->transform().position();
  down({4, -2});  // the same finger, a new rocket, within 2 s
  move({5, 0});
  EXPECT_EQ(bursts()[0]->transform().position(), at);
  up({5, 0});
}

TEST_F(RocketsTest, ATouchThatStartsOutsideTheSkyDrawsNothing) {
  // On the borders and beyond; world points straight to the dispatcher, with no rounding through pixels.
  const Vec2 starts[] = {{-6.7f, 0}, {8.0f, 0}, {0, 4.5f}, {0, -2.8f}, {-8, 0}, {0, -4}};
  TouchHandler* handler = game->touchHandler();
  const int before = vibrations();
  // The border itself counts as outside: a start at x = -6.7 draws nothing, while -6.69 below
  // does. The start decides for the whole gesture, so later moves into the sky change nothing.
  for (Vec2 start : starts) {
    handler->dispatch(0, start, TouchPhase::Began);
    EXPECT_EQ(rocketsOnAir(), 0) << start.x << ", " << start.y;
    handler->dispatch(0, {0, 0}, TouchPhase::Moved);  // into the sky
    handler->dispatch(0, {1, 1}, TouchPhase::Moved);
    EXPECT_EQ(rocketsOnAir(), 0);
    handler->dispatch(0, {1, 1}, TouchPhase::Ended);
  }
  handler->dispatch(0, {-6.69f, 4.49f}, TouchPhase::Began);
  EXPECT_EQ(rocketsOnAir(), 1) << "just inside the corner";
  handler->dispatch(0, {-6.69f, 4.49f}, TouchPhase::Ended);
  // Counted at the lift, before the burst is on show; the six refused touches added nothing.
  EXPECT_EQ(game->fireworksDied, 1);
  seconds(0.2f);
  EXPECT_EQ(bursts().size(), 1u) << "only the rocket that started inside";
  EXPECT_EQ(vibrations(), before + 1);
}

TEST_F(RocketsTest, AFingerBeyondTheSkyKeepsItsRocketOnTheEdge) {
  struct Case {
    const char* what;
    Vec2 finger, rocket;
  };
  const Case cases[] = {
      {"inside", {1, 1}, {1, 1}},
      {"past the right", {10, 0}, {8.0f, 0}},
      {"past the left", {-10, 1}, {-6.7f, 1}},
      {"past the top", {2, 6}, {2, 4.5f}},
      {"past the bottom", {3, -5}, {3, -2.8f}},
      {"past a corner", {-10, 6}, {-6.7f, 4.5f}},
  };
  down({0, 0});
  Firework& r = *game->fireworks[0];
  for (const Case& c : cases) {
    move(c.finger);
    EXPECT_NEAR(r.transform().position().x, c.rocket.x, 1e-4f) << c.what;
    EXPECT_NEAR(r.transform().position().y, c.rocket.y, 1e-4f) << c.what;
    // Each axis is limited on its own, so (-10, 6) becomes (-6.7, 4.5) and (2, 6) keeps its x.
    // Called directly, without pixels in between, the result can be compared exactly.
    EXPECT_EQ(game->fixTouchPosition(c.finger), c.rocket) << c.what;
  }
  up({-10, 6});
  seconds(0.15f);
  ASSERT_EQ(bursts().size(), 1u);
  EXPECT_NEAR(bursts()[0]->transform().position().x, -6.7f, 1e-4f) << "it bursts on the edge too";
}

// Finger ids as a phone gives them, 0 to 11, straight to the dispatcher (desktop
// builds keep id 10 for the mouse).
TEST_F(RocketsTest, ElevenFingersDrawElevenRocketsAndATwelfthIsIgnored) {
  TouchHandler* handler = game->touchHandler();
  // Fingers 0 to 11 stand at x = -6 to 5, all inside the sky, so the twelfth is refused for want
  // of a rocket and not because of the border.
  auto at = [](int f, float y) { return Vec2{-6 + static_cast<float>(f), y}; };
  for (int f = 0; f < 12; ++f) handler->dispatch(f, at(f, 0), TouchPhase::Began);
  EXPECT_EQ(rocketsOnAir(), 11);
  for (int f = 0; f < 12; ++f) handler->dispatch(f, at(f, 2), TouchPhase::Moved);
  EXPECT_NEAR(game->fireworks[10]->transform().position().y, 2, 1e-4f);
  for (int f = 0; f < 12; ++f) handler->dispatch(f, at(f, 2), TouchPhase::Ended);  // the twelfth's lift finds no rocket
  EXPECT_EQ(rocketsOnAir(), 0);
  // The count returns to 0 at each fifth burst, so eleven lifts leave 11 % 5 = 1.
  EXPECT_EQ(game->fireworksDied, 1) << "eleven bursts: applause after five and ten, one left over";
  seconds(0.15f);
  EXPECT_EQ(bursts().size(), 11u);
}

TEST_F(RocketsTest, EveryFifthBurstTheCrowdApplaudsAndTheCountStartsAgain) {
  // In this scene `audioSource` plays the applause, so the shared check can follow the sound as
  // well as the crowd.
  tenRockets(*game, game->audioSource.get());
}

TEST_F(RocketsTest, TheHintShowsAfterFiveQuietSecondsAndATouchCancelsIt) {
  Firework& hint = *game->tutoFirework;
  EXPECT_EQ(hint.object().parent(), game->fingerPosition.get());
  EXPECT_FLOAT_EQ(hint.audioSource->volume, 0) << "the hint's rocket is silent";
  const int before = vibrations();
  seconds(4.9f);
  EXPECT_FALSE(hint.isActive);
  seconds(0.25f);
  EXPECT_TRUE(hint.isActive) << "the hand draws its rocket";
  EXPECT_NEAR(game->hand->color.a, 1, 1e-3f);
  EXPECT_NEAR(game->tutorialHand->transform().localScale().x, 1, 1e-3f);
  // About 5.83 s in, shortly before the gesture ends; the 0.1 s further on is enough to see its
  // rocket put out.
  seconds(0.68f);
  EXPECT_NEAR(game->tutorialHand->transform().position().y, 0.7f, 0.05f) << "up to the end of the gesture";
  EXPECT_TRUE(hint.isActive);
  seconds(0.1f);
  EXPECT_FALSE(hint.isActive) << "the gesture ends";

  seconds(5.1f);  // the next gesture has begun
  ASSERT_TRUE(hint.isActive);
  down({2, 1});
  EXPECT_FALSE(game->tutorialLaunched) << "a rocket cancels the hint at once";
  EXPECT_FALSE(hint.isActive);
  EXPECT_FALSE(hint.rastroFirework->emissionEnabled) << "its rocket fades";
  seconds(0.55f);
  EXPECT_NEAR(game->hand->color.a, 0, 1e-3f);
  EXPECT_NEAR(game->tutorialHand->transform().localScale().x, 1.5f, 1e-3f);
  // The one child is the hint's own rocket; a burst left by the cancelled hint would be a second.
  EXPECT_EQ(game->fingerPosition->childCount(), 1u) << "no burst from the hint";
  // Has to come before the lift below, because the finger's own rocket vibrates when it bursts.
  EXPECT_EQ(vibrations(), before);
  up({2, 1});
  // The quiet time runs from the lift, not from the touch: the finger went down more than 5.4 s
  // before the next check, and the hint must still be waiting.
  seconds(4.9f);
  EXPECT_FALSE(hint.isActive);
  seconds(0.3f);
  EXPECT_TRUE(hint.isActive) << "5 s after the last rocket";
}

TEST_F(RocketsTest, LeavingRemovesRocketsAndBurstsAndComingBackStartsClean) {
  // This finger stays down while the game is left, and a burst from the other one is on show, so
  // leaving has both a held rocket and a burst to remove.
  down({0, 0}, 0);
  rocket({2, -1}, 1);
  seconds(0.15f);
  ASSERT_EQ(bursts().size(), 1u);
  leave();
  frames(1);
  EXPECT_EQ(game->fireworksParent->childCount(), 0u);
  EXPECT_FALSE(game->object().activeSelf());
  // The held finger lifts only while the game is away; that late lift must not count as a burst in
  // the next visit.
  up({0, 0}, 0);
  enter();
  frames(1);
  EXPECT_EQ(game->fireworksParent->childCount(), 11u);
  EXPECT_EQ(rocketsOnAir(), 0);
  EXPECT_EQ(game->fireworksDied, 0);
  // Restarting without leaving first means the old eleven rockets are still in the holder, and
  // they must be gone a frame later or the count would be 22.
  game->Restart();
  frames(1);
  EXPECT_EQ(game->fireworksParent->childCount(), 11u) << "a restart does not double the rockets";
  rocket({1, 0});
  EXPECT_EQ(game->fireworksDied, 1);
}

}  // namespace
}  // namespace vb::test
