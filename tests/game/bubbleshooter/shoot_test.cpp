// The bubble shooter frame by frame: holding and tapping the gun, what pops a
// bubble and what does not, a bubble's start, its pop, the boundary, the trail,
// the duck and leaving.
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/bubbleshooter/fixture.h"

namespace vb::test {
namespace {

// At 60 frames a second 6 frames are exactly 0.1 s, which is not yet more than the limit, so the
// shot falls on the 7th. The count then starts over, giving multiples of 7.
TEST_F(BubbleTest, HoldingTheGunShootsOnEverySeventhFrameAndTheReleaseOneMore) {
  report(gun(), TouchPhase::Began);
  EXPECT_TRUE(game->isTouchingGun);
  EXPECT_EQ(game->gunSpine->currentAnimation(0), "accion");
  std::vector<int> shots;
  for (int frame = 1; frame <= 60; ++frame) {
    int before = bubbles();
    frames(1);
    if (bubbles() > before) shots.push_back(frame);
  }
  EXPECT_EQ(shots, (std::vector<int>{7, 14, 21, 28, 35, 42, 49, 56})) << "more than 0.1 s each time";
  // These frames bring the hold to frame 89, and the last shot fell on frame 84. The release thus
  // comes about 0.083 s after it, inside the limit that grants one more bubble.
  frames(29);  // the last shot was 5 frames ago
  const Vec3 start = game->gunStartScale;
  EXPECT_NEAR(game->gunSpine->transform().localScale().x, start.x + 0.1f, 1e-4) << "the held gun swells";
  const int held = bubbles();
  report(gun(), TouchPhase::Ended);
  EXPECT_EQ(bubbles(), held + 1) << "less than 0.1 s since the last shot: one more on release";
  EXPECT_EQ(game->gunSpine->currentAnimation(0), "idle");
  seconds(0.6f);
  EXPECT_NEAR(game->gunSpine->transform().localScale().x, start.x, 1e-4);
}

// Three frames are too short for a shot from holding, so the single bubble comes from the release.
// The ten frames after it would reveal a gun that went on shooting.
TEST_F(BubbleTest, AQuickTapOnTheGunShootsExactlyOne) {
  report(gun(), TouchPhase::Began);
  frames(3);  // 0.05 s
  report(gun(), TouchPhase::Ended);
  frames(10);
  EXPECT_EQ(bubbles(), 1);
  report(gun() + Vec2{6, 4}, TouchPhase::Began);  // a tap elsewhere shoots nothing
  report(gun() + Vec2{6, 4}, TouchPhase::Ended);
  frames(10);
  EXPECT_EQ(bubbles(), 1);
}

// Three gestures touch the same bubble and only the last may pop it. The first never moves, the
// second moves but began on the gun, and the third both moves and began elsewhere.
TEST_F(BubbleTest, OnlyAMovingFingerThatDidNotStartOnTheGunPopsABubble) {
  Bubble* bubble = bubbleAt({1, 1});
  ASSERT_FALSE(bubble->popping());
  report(positionOf(bubble), TouchPhase::Began);  // a still tap on it
  report(positionOf(bubble), TouchPhase::Ended);
  EXPECT_FALSE(bubble->popping()) << "a tap on a bubble does nothing";

  report(gun(), TouchPhase::Began);  // a swipe from the gun through it
  report(positionOf(bubble), TouchPhase::Moved);
  EXPECT_FALSE(bubble->popping()) << "the finger still holds the gun";
  report(positionOf(bubble), TouchPhase::Ended);

  // Starting 1.5 units to the left keeps the first report off the bubble, so the pop can come only
  // from the move.
  report(positionOf(bubble) + Vec2{-1.5f, 0}, TouchPhase::Began);  // a new swipe away from the gun
  report(positionOf(bubble), TouchPhase::Moved);
  EXPECT_TRUE(bubble->popping());
  // The bubble is hidden through its colour and not removed yet, since its object has to live on
  // until the burst is over.
  EXPECT_EQ(bubble->mySpriteRenderer->color.a, 0) << "the bubble disappears at once";
  EXPECT_TRUE(bubble->explosionParticleSystem->object().activeSelf()) << "and bursts";
  EXPECT_NEAR(bubble->explosionParticleSystem->transform().localScale().x, 0.1f, 1e-6);
}

// The second call comes 0.3 s into the burst. Checked at 0.55 s, the bubble must be gone; a
// restarted burst would keep it until 0.8 s.
TEST_F(BubbleTest, ABubbleHitTwiceDuringItsBurstPopsOnce) {
  Bubble* bubble = bubbleAt({0, 0});
  Handle<Object> handle(&bubble->object());
  bubble->explosion();
  EXPECT_TRUE(bubble->myCircleCollider2D->isTrigger);
  seconds(0.3f);
  bubble->explosion();  // ignored: it is already popping
  seconds(0.25f);
  EXPECT_FALSE(handle) << "gone 0.5 s after the first pop, not after the second";
}

TEST_F(BubbleTest, ABubbleStartsSmallAndIsPushedAwayFromTheGun) {
  // The starting scale varies between bubbles, so several are made to test the range.
  for (int i = 0; i < 6; ++i) {
    Object* copy = game->spawner->Spawn();
    // Two frames last about 0.033 s, longer than one 0.02 s physics step, so the starting push has
    // become a velocity before it is read.
    frames(2);
    auto* bubble = copy->getComponent<Bubble>();
    float s = copy->transform().localScale().x;
    EXPECT_GE(s, Bubble::kMinScale);
    EXPECT_LE(s, Bubble::kMaxScale);
    EXPECT_EQ(copy->transform().localScale().y, s);
    EXPECT_GT(bubble->myRigidbody2D->velocity().x, 0) << "pushed to the right, away from the gun";
    EXPECT_FALSE(bubble->explosionParticleSystem->object().activeSelf());
  }
}

TEST_F(BubbleTest, ABubbleThatReachesTheBoundaryVanishes) {
  Bubble* bubble = bubbleAt({0, 0});
  Handle<Object> handle(&bubble->object());
  // bubbleAt has switched gravity off, so the bubble is not pulled back on its way up. At 6 units
  // a second it can cover up to 9 units in the 1.5 s.
  bubble->myRigidbody2D->setVelocity({0, 6});
  seconds(1.5f);
  EXPECT_FALSE(handle) << "it rose into the boundary at the top";
}

// No frame runs between the reports and the checks, so the trail has to appear and move while the
// touch itself is being handled.
TEST_F(BubbleTest, TheTrailFollowsTheFinger) {
  Object& trail = game->rastro->object();
  EXPECT_FALSE(trail.activeSelf());
  report({2, -1}, TouchPhase::Began);
  EXPECT_TRUE(trail.activeSelf());
  EXPECT_NEAR(trail.transform().position().x, 2, 1e-5);
  report({3, 0.5f}, TouchPhase::Moved);
  EXPECT_NEAR(trail.transform().position().x, 3, 1e-5);
  EXPECT_NEAR(trail.transform().position().y, 0.5f, 1e-5);
}

TEST_F(BubbleTest, TheDuckQuacksWhenTapped) {
  auto* quack = game->duck->object().getComponent<AudioSource>();
  // The offset moves the touch from the duck's origin up onto its body.
  tap(game->duck->transform().position().xy() + Vec2{0.2f, 0.8f});
  EXPECT_EQ(game->duck->currentAnimation(0), "pressed");
  EXPECT_TRUE(quack->isPlaying());
  seconds(0.55f);
  EXPECT_EQ(game->duck->currentAnimation(0), "idle");
}

TEST_F(BubbleTest, LeavingRemovesEveryBubble) {
  report(gun(), TouchPhase::Began);
  // Half a second is 30 frames, with shots on frames 7, 14, 21 and 28. That makes four bubbles,
  // hence the check for more than 3.
  seconds(0.5f);
  ASSERT_GT(bubbles(), 3);
  leave();
  frames(1);
  // The raw child count is used here because bubbles() already skips those merely marked for
  // removal. The frame before it lets the removal take place.
  EXPECT_EQ(game->bubblesParent->childCount(), 0u);
  enter();
  frames(1);
  EXPECT_FALSE(game->isTouchingGun) << "the hold does not survive leaving";
  // The finger was never reported as lifted. A hold that survived would shoot on frames 7 and 14
  // of these 20, so zero bubbles shows that it ended.
  frames(20);
  EXPECT_EQ(bubbles(), 0);
}

}  // namespace
}  // namespace vb::test
