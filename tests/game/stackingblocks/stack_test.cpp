// The stacking blocks frame by frame: dragging, snapping, stacks lifted by any
// block, turning upright, the eyes and the fingers, and the links between
// blocks that can never loop.
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "game/helpers/fixed_skeleton_utility_eye_constraint.h"
#include "tests/game/stackingblocks/fixture.h"

namespace vb::test {
namespace {

// Drives the real blocks game by sending touch reports to its dispatcher and stepping frames, then
// reads back links, positions and animation names. A stack is held by two links that must agree:
// blockBelow() on the upper block and whoOwn on the lower one, which names the block on top of it.
// Most link and touch checks come straight after a report, because the handler acts at once, while
// movement needs frames. A test that uses carry() must call release() itself, since carry() leaves
// its finger down.
TEST_F(BlocksTest, AFingerMovesABlockThroughItsVelocityAndARestingFingerHoldsIt) {
  Block& b = block(4);
  Vec2 at = centre(b);
  report(0, at, TouchPhase::Began);
  EXPECT_TRUE(b.isTouched);
  EXPECT_EQ(b.myFinger, 0);
  EXPECT_EQ(b.animation->currentAnimation(0), "pressed-eyes");
  report(0, at + Vec2{0, 0.5f}, TouchPhase::Moved);
  // Checked before any frame runs, so this is the speed set by the report itself: at a 1/60 s
  // step, 0.5 units in one frame is 30 units per second.
  EXPECT_NEAR(b.rigidbody->velocity().y, 0.5f / world.time().deltaTime, 0.5f) << "the move of one frame, per second";
  frames(40);
  report(0, at + Vec2{0, 0.5f}, TouchPhase::Stationary);
  frames(1);
  // The reference height is read after one Stationary frame, so the test compares the block with
  // where it really stopped, not with the finger's point.
  const Vec2 held = b.transform().position().xy();
  for (int i = 0; i < 20; ++i) {
    report(0, at + Vec2{0, 0.5f}, TouchPhase::Stationary);
    frames(1);
  }
  EXPECT_NEAR(b.transform().position().y, held.y, 1e-3) << "a resting finger holds the block in the air";
  EXPECT_EQ(b.rigidbody->velocity().y, 0) << "and its speed is gone";
  report(0, at, TouchPhase::Ended);
  EXPECT_FALSE(b.isTouched);
  EXPECT_EQ(b.animation->currentAnimation(0), "idle");
  // Nothing moves the block by touch any more, so this wait is long enough for the fall and for
  // the block to settle.
  seconds(2.5f);
  EXPECT_NEAR(b.transform().position().y, b.startPosition.y, 0.05f) << "let go, it falls back to the floor";
}

TEST_F(BlocksTest, ThreeBlocksStackAndTheBottomOneLiftsThemAll) {
  Block &a = block(2), &b = block(3), &c = block(6);
  stackOn(b, a);
  ASSERT_EQ(below(b), &a) << "b snapped onto a";
  EXPECT_EQ(a.whoOwn.get(), &b);
  EXPECT_NEAR(b.transform().position().x, a.transform().position().x, 0.01f);
  EXPECT_NEAR(b.transform().position().y, topOf(a), 0.05f);
  stackOn(c, b);
  ASSERT_EQ(below(c), &b);
  EXPECT_EQ(b.whoOwn.get(), &c);

  // Heights are stored only after both snaps have settled, so that the differences below measure
  // the lift alone.
  const float ya = base(a).y, yb = base(b).y, yc = base(c).y;
  carry(a, centre(a) + Vec2{1, 2.5f});
  // The finger asks for 2.5 units of lift, but the check wants only 1.5; what matters is that b
  // and c rise by the same amount as a, within 0.05.
  const float rise = base(a).y - ya;
  EXPECT_GT(rise, 1.5f) << "lifted by the bottom block";
  EXPECT_NEAR(base(b).y - yb, rise, 0.05f) << "the middle block comes along";
  EXPECT_NEAR(base(c).y - yc, rise, 0.05f) << "and the top one";
  EXPECT_EQ(c.animation->currentAnimation(0), "pressed-eyes") << "the whole stack looks excited";
  release();
  seconds(1.5f);
  EXPECT_EQ(below(b), &a) << "still one stack after landing";
  EXPECT_EQ(below(c), &b);
}

TEST_F(BlocksTest, AStackLiftedByItsMiddleBlockLeavesTheBottomOneAndCarriesTheTop) {
  Block &a = block(2), &b = block(3), &c = block(6);
  stackOn(b, a);
  stackOn(c, b);
  ASSERT_EQ(below(c), &b);
  const float ya = base(a).y, yb = base(b).y, yc = base(c).y;
  // Grabbing b has to cut the link to a but keep the one to c. The path goes up 2 before going
  // left 2.5, so b leaves a without pushing it sideways.
  carry(b, centre(b) + Vec2{-2.5f, 2});
  EXPECT_EQ(below(b), nullptr) << "unplugged from the bottom block";
  EXPECT_EQ(a.whoOwn.get(), nullptr);
  EXPECT_NEAR(base(a).y, ya, 0.05f) << "the bottom block stays on the floor";
  EXPECT_NEAR(base(c).y - yc, base(b).y - yb, 0.05f) << "the top block is carried with the middle one";
  EXPECT_GT(base(c).y - yc, 1.2f);
  EXPECT_EQ(below(c), &b);
  release();
}

TEST_F(BlocksTest, ABlockLiftedAt370DegreesTurnsTo360ThenReads0) {
  Block& b = block(5);
  // 370 is 10 degrees past a full turn, so the nearest upright angle is 360, not 0. A reading
  // between 359 and 370 after 0.25 s shows the short way is taken; unwinding towards 0 would soon
  // drop below 359.
  b.rigidbody->setRotation(370);
  report(0, centre(b), TouchPhase::Began);
  EXPECT_TRUE(b.isRotating);
  seconds(0.25f);
  EXPECT_LT(b.rigidbody->rotation(), 370);
  EXPECT_GT(b.rigidbody->rotation(), 359);
  // At 0.55 s in all the turn is over and the angle has been brought from 360 to 0, so later
  // upright checks start from a small number.
  seconds(0.3f);
  EXPECT_NEAR(b.rigidbody->rotation(), 0, 1e-4);
  EXPECT_FALSE(b.isRotating);
  report(0, centre(b), TouchPhase::Ended);
}

TEST_F(BlocksTest, ATiltedBlockSnapsOnlyOncePhysicsHasTurnedItUprightWhileStillTouching) {
  Block &a = block(2), &b = block(3);
  // b let go at 20 degrees just above a, so that it lands on a tilted.
  b.rigidbody->setPosition({a.transform().position().x + 0.25f, topOf(a) + 0.3f});
  b.rigidbody->setRotation(20);
  b.rigidbody->stop();
  // Guards against an empty pass: if b never touched a while tilted, the check inside the loop
  // would not run at all and the test would prove nothing.
  bool touchedWhileTilted = false;
  // Stops at the first snap, or after 180 frames if none comes; the checks after the loop tell the
  // two endings apart.
  for (int i = 0; i < 180 && !below(b); ++i) {
    frames(1);
    if (b.blockCollide && !b.isUpright()) {
      touchedWhileTilted = true;
      EXPECT_EQ(below(b), nullptr) << "no snap at " << b.transform().localEulerAngles().z << " degrees";
    }
  }
  EXPECT_TRUE(touchedWhileTilted) << "it landed tilted";
  EXPECT_EQ(below(b), &a) << "and snapped once upright";
  EXPECT_NEAR(b.transform().localEulerAngles().z, 0, 1e-4);
}

TEST_F(BlocksTest, TheEyesFollowTheLowestFingerIdThatIsDown) {
  Object& target = *game->eyesTransform;
  report(3, {-5, 2}, TouchPhase::Began);  // empty space: no block moves
  for (std::size_t i = 0; i < game->blocks.size(); ++i) EXPECT_FALSE(block(i).isTouched);
  frames(1);
  for (std::size_t i = 0; i < game->blocks.size(); ++i) EXPECT_EQ(block(i).eyes->target.get(), &target);
  EXPECT_NEAR(target.transform().position().x, -5, 1e-5) << "the eyes look at the finger";
  report(1, centre(block(0)), TouchPhase::Began);  // a lower id takes over
  // Finger 3 moves while finger 1 is down, and the target must stay at block 0. Only x is
  // compared, as centre() adds 0.6 to y.
  report(3, {-4, 2}, TouchPhase::Moved);
  EXPECT_NEAR(target.transform().position().x, block(0).transform().position().x, 1e-5);
  report(1, {-6, 1}, TouchPhase::Moved);
  EXPECT_NEAR(target.transform().position().x, -6, 1e-5);
  report(1, {-6, 1}, TouchPhase::Ended);
  report(3, {-3, 2}, TouchPhase::Moved);
  EXPECT_NEAR(target.transform().position().x, -3, 1e-5) << "finger 3 is the lowest now";
  report(3, {-3, 2}, TouchPhase::Ended);
  // The change of eye target is checked after a frame, both when the first finger lands and here
  // when the last one leaves.
  frames(1);
  for (std::size_t i = 0; i < game->blocks.size(); ++i)
    EXPECT_EQ(block(i).eyes->target.get(), block(i).defaultEyeFollow.get()) << "no finger: back to their rest point";
}

TEST_F(BlocksTest, TwoFingersDragTwoBlocksAtOnce) {
  Block &a = block(1), &b = block(8);
  report(2, centre(a), TouchPhase::Began);
  report(5, centre(b), TouchPhase::Began);
  EXPECT_EQ(a.myFinger, 2);
  EXPECT_EQ(b.myFinger, 5);
  // Both paths are measured from these fixed starts. Calling centre() inside the loop would add
  // the block's own movement to the finger's.
  const Vec2 fromA = centre(a), fromB = centre(b);
  for (int i = 1; i <= 10; ++i) {
    report(2, fromA + Vec2{0, 0.15f * static_cast<float>(i)}, TouchPhase::Moved);
    report(5, fromB + Vec2{0, 0.1f * static_cast<float>(i)}, TouchPhase::Moved);
    frames(1);
  }
  // The fingers end 1.5 and 1.0 units up; the lower limits of 0.8 and 0.4 leave room for blocks
  // that trail behind their finger.
  EXPECT_GT(base(a).y, a.startPosition.y + 0.8f);
  EXPECT_GT(base(b).y, b.startPosition.y + 0.4f);
  report(2, centre(a), TouchPhase::Ended);
  EXPECT_FALSE(a.isTouched);
  EXPECT_TRUE(b.isTouched) << "lifting one finger lets go of its own block only";
  report(5, centre(b), TouchPhase::Ended);
}

TEST_F(BlocksTest, FingerIdsBeyondTheTableAreIgnored) {
  // 11 is the first id past the end, as 10 is accepted below, and the negative ids would fall
  // before the start. Every phase is sent, so each one has to check the range by itself.
  for (int id : {11, 12, 40, 1000, -1, -7}) {
    report(id, centre(block(0)), TouchPhase::Began);
    report(id, centre(block(0)) + Vec2{0, 1}, TouchPhase::Moved);
    report(id, centre(block(0)), TouchPhase::Stationary);
    report(id, centre(block(0)), TouchPhase::Ended);
    EXPECT_FALSE(block(0).isTouched) << id;
  }
  // -1 means that no finger is down, so the refused ids left no trace in the table.
  EXPECT_EQ(game->lowestFingerDown(), -1);
  report(10, centre(block(0)), TouchPhase::Began);  // the mouse's id is in the table
  EXPECT_TRUE(block(0).isTouched);
  EXPECT_EQ(game->lowestFingerDown(), 10);
  report(10, centre(block(0)), TouchPhase::Ended);
}

TEST_F(BlocksTest, TheLinksBetweenBlocksNeverLoop) {
  Block &a = block(2), &b = block(3);
  a.whoOwn = Handle<Block>(&b);  // a stale link both ways, as a missed ray could leave
  b.whoOwn = Handle<Block>(&a);
  // The walk from a finds b, then meets a again and stops. The starting block is not counted,
  // hence 1.
  EXPECT_EQ(a.stackAbove().size(), 1u);
  a.activeParents();  // each block once: no endless walk
  a.desactiveParents();
  a.alignWithOwner();
  b.whoOwn.reset();
  frames(1);

  // b on a, while a still names b: b standing on a would close a loop, so it does not snap.
  a.whoOwn = Handle<Block>(&b);
  b.whoOwn.reset();
  b.rigidbody->setPosition({a.transform().position().x, topOf(a) + 0.05f});
  b.rigidbody->stop();
  frames(1);
  // This asks a to stand on b, though a.whoOwn already names b as the block on top. Accepting
  // would make b.whoOwn name a and close a ring of two, so the call returns false and changes
  // nothing on b.
  EXPECT_FALSE(a.joinDown(&b.object())) << "a cannot sit on the block above it";
  EXPECT_EQ(b.whoOwn.get(), nullptr);
}

TEST_F(BlocksTest, LiftingAStackedBlockFreesTheBlockBelowEvenWhenItsRayMisses) {
  Block &a = block(2), &b = block(3);
  stackOn(b, a);
  ASSERT_EQ(a.whoOwn.get(), &b);
  // With the ray five units to the side, b can no longer find a by looking down, so the link in a
  // has to be cleared in some other way.
  b.raycast->transform().setLocalPosition({5, -0.06f, 0});  // looks down beside the stack
  report(0, centre(b), TouchPhase::Began);
  EXPECT_EQ(a.whoOwn.get(), nullptr) << "no stale link left behind";
  EXPECT_EQ(below(b), nullptr);
  report(0, centre(b), TouchPhase::Ended);
}

TEST_F(BlocksTest, LeavingAndComingBackPutsEveryBlockBackApart) {
  Block &a = block(2), &b = block(3);
  stackOn(b, a);
  // No Ended report follows for this finger, so leaving or entering must clear both the block's
  // touch and the finger table.
  report(0, centre(block(7)), TouchPhase::Began);  // held when leaving
  leave();
  enter();
  frames(1);
  for (std::size_t i = 0; i < game->blocks.size(); ++i) {
    Block& k = block(i);
    EXPECT_FALSE(k.isTouched);
    EXPECT_EQ(k.whoOwn.get(), nullptr);
    EXPECT_EQ(below(k), nullptr);
    EXPECT_NEAR(base(k).x, k.startPosition.x, 0.01f);
    EXPECT_NEAR(base(k).y, k.startPosition.y, 0.03f) << "back on the floor where it was made";
  }
  EXPECT_EQ(game->lowestFingerDown(), -1);
}

}  // namespace
}  // namespace vb::test

namespace vb::test {
namespace {

TEST_F(BlocksTest, ATowerOfFiveStandsUntouched) {
  const float floorY = block(0).startPosition.y;
  for (std::size_t i = 0; i < 5; ++i) {
    // The step of 1.205 is slightly more than the 1.2 used for the final height, so the blocks
    // start with a gap of 0.005 and do not overlap.
    block(i).rigidbody->setPosition({0, floorY + 1.205f * static_cast<float>(i)});
    block(i).rigidbody->stop();
  }
  // Joined from the bottom up by direct calls, without dragging, so that the test is about how the
  // joints hold and not about snapping.
  for (std::size_t i = 1; i < 5; ++i) EXPECT_TRUE(block(i).joinDown(&block(i - 1).object())) << i;
  EXPECT_EQ(block(0).stackAbove().size(), 4u);
  seconds(5);
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(below(block(i)), &block(i - 1)) << i;
  EXPECT_NEAR(base(block(4)).y, floorY + 4 * 1.2f, 0.1f) << "the tower still stands";
  EXPECT_NEAR(base(block(4)).x, 0, 0.35f) << "leaning a little at most";
}

}  // namespace
}  // namespace vb::test
