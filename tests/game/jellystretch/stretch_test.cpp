// The jelly's pull, shot and release rules, with the numbers of the box in
// the template (inner corners (-4.5, -4.2) and (4.5, 4.8)).
#include <cmath>

#include "tests/game/jellystretch/fixture.h"

namespace vb::test {
namespace {

constexpr float kRoot2 = 1.41421356f;  // |startScale| of a jelly made at scale (1, 1)

TEST_F(StretchTest, PullingStretchesTowardsTheFingerFromTheSecondMove) {
  struct Case {
    Vec2 finger;
    float angle;   // local z, as read back in [0, 360)
    float height;  // force x 0.3 + 1.18
  };
  // The angle turns the jelly's local y axis towards the finger: straight up is 0, left is 90,
  // right is 270. A finger 3 units away gives a height of 3 x 0.3 + 1.18 = 2.08.
  const Case cases[] = {{{0, 2}, 0, 1.78f}, {{-2, 0}, 90, 1.78f}, {{0, -3}, 180, 2.08f}, {{3, 0}, 270, 2.08f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "finger at (" << c.finger.x << ", " << c.finger.y << ")");
    down({0, 0});
    ASSERT_TRUE(jelly->canMove);
    EXPECT_EQ(animation(), "idle") << "woken by the grab";
    EXPECT_FALSE(snore().isPlaying());
    move(c.finger * 0.5f);
    EXPECT_FLOAT_EQ(jellyTransform().localScale().y, 1) << "the first move only measures";
    EXPECT_FALSE(scream().isPlaying());
    // The scream's volume is set before it starts to play, at 0.4 per unit of distance. For a
    // finger at 3 the halfway move gives 0.6 and the full one 1.2, so the value is not capped at
    // 1.
    EXPECT_NEAR(scream().volume, c.finger.length() * 0.5f * 0.4f, 1e-3);
    move(c.finger);
    EXPECT_EQ(animation(), "streched");
    EXPECT_TRUE(scream().isPlaying());
    EXPECT_FALSE(snore().isPlaying());
    EXPECT_NEAR(scream().volume, c.finger.length() * 0.4f, 1e-3);
    EXPECT_NEAR(jelly->force, c.finger.length(), 1e-3);
    EXPECT_NEAR(jellyTransform().localScale().y, c.height, 1e-3);
    // Width times height stays at kRoot2, so the jelly thins as it lengthens: at height 1.78 it is
    // about 0.79 wide.
    EXPECT_NEAR(jellyTransform().localScale().x, kRoot2 / c.height, 1e-3);
    EXPECT_NEAR(jellyTransform().localEulerAngles().z, c.angle, 0.05f);
    up(c.finger);
    EXPECT_FLOAT_EQ(jellyTransform().localScale().y, 1) << "let go, back to its own scale";
    seconds(4);  // the shot, the idle and the settling
  }
}

TEST_F(StretchTest, AShotOfForceFourTakesATenthOfASecondPerWallAndAFifthBack) {
  // Pulled down and to the left (200 degrees): the shot hits the right wall, the left wall and the top.
  const Vec2 hits[] = {{4.5f, 1.638f}, {-4.5f, 4.648f}, {2.913f, 4.8f}};
  // The shot flies opposite to the pull, here at 20 degrees, so it meets the right wall at y = 4.5
  // x tan 20° = 1.638.
  Vec2 finger = towards(200, 4);
  down({0, 0});
  move(finger * 0.5f);
  move(finger);
  up(finger);  // the shot starts in this frame
  ASSERT_EQ(jelly->index, 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(jelly->particlesPos[static_cast<std::size_t>(i)].x, hits[i].x, 0.02f) << "hit " << i;
  // Only the first stored hit has its height compared; the heights of the later ones are checked
  // on the jelly itself during the flight below.
  EXPECT_NEAR(jelly->particlesPos[0].y, hits[0].y, 0.02f);
  // Frame by frame: where the jelly is at each tenth of a second.
  int frame = 1;
  // Steps to the frame nearest the given time; the 0.5 rounds, so that 0.3 s means frame 18 even
  // if the product falls just short. The count starts at 1 because the release already ran a
  // frame, and it only goes up, so calls need rising times.
  auto reach = [&](Vec2 where, float at) {
    while (frame < static_cast<int>(at * 60 + 0.5f)) {
      frames(1);
      ++frame;
    }
    EXPECT_NEAR(jellyPosition().x, where.x, 0.03f) << "at " << at << " s";
    EXPECT_NEAR(jellyPosition().y, where.y, 0.03f) << "at " << at << " s";
  };
  reach(hits[0], 0.1f);
  reach(hits[1], 0.2f);
  reach(hits[2], 0.3f);
  reach({0, 0}, 0.5f);
  EXPECT_FALSE(jelly->shotFlying());
  // The flight has ended by now, but the return to idle is only expected one frame later.
  frames(1);
  EXPECT_EQ(animation(), "idle");
  EXPECT_FALSE(scream().isPlaying());
  seconds(2.1f);
  EXPECT_EQ(animation(), "sleep");
  EXPECT_TRUE(snore().isPlaying());
}

TEST_F(StretchTest, SplatsLieAlongTheWallsTheyHitOneEveryFifthOfASecond) {
  struct Splat {
    Vec2 at;
    float angle;
  };
  struct Case {
    float pull;  // degrees counter-clockwise from +x
    int count;
    Splat splats[3];
  };
  // The splats lie at 90 degrees on the floor and top and at 0 on the sides. Those on the floor
  // and top sit 0.25 inside the wall (-4.2 becomes -3.95, 4.8 becomes 4.55), while the side ones
  // keep x = ±4.5. The second hit of the first case, at y = 4.648, counts as a top one.
  const Case cases[] = {
      {200, 3, {{{4.5f, 1.638f}, 0}, {{-4.5f, 4.55f}, 90}, {{2.913f, 4.55f}, 90}}},  // side, top corner, top
      {90, 1, {{{0, -3.95f}, 90}}},                                                  // the floor
      {0, 3, {{{-4.5f, 0}, 0}, {{4.5f, 0}, 0}, {{-4.5f, 0}, 0}}},                    // side to side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pulled towards " << c.pull << " degrees");
    // A force of 2 takes 0.2 s per wall, twice as long as the force of 4 in the test above, which
    // sets the waits below.
    Vec2 finger = towards(c.pull, 2);
    pull({finger * 0.5f, finger});
    EXPECT_EQ(splatsShown(), 1) << "the first at once";
    EXPECT_EQ(controller->audioSource->clip->name(), "sticky");
    for (int i = 1; i < c.count; ++i) {
      seconds(0.22f);  // a frame past each 0.2 s step
      EXPECT_EQ(splatsShown(), i + 1);
    }
    for (int i = 0; i < c.count; ++i) {
      Transform& t = splat(i).transform();
      EXPECT_NEAR(t.position().x, c.splats[i].at.x, 0.02f) << "splat " << i;
      EXPECT_NEAR(t.position().y, c.splats[i].at.y, 0.02f) << "splat " << i;
      EXPECT_NEAR(t.localEulerAngles().z, c.splats[i].angle, 0.01f) << "splat " << i;
    }
    seconds(1.6f);
    for (int i = 0; i < c.count; ++i)
      EXPECT_LT(splat(i).getComponent<SpriteRenderer>()->color.a, 0.05f) << "splat " << i << " faded";
    // Gives the jelly time to settle before the next case grabs it at the centre.
    seconds(2.5f);
  }
}

TEST_F(StretchTest, ReleasesWithoutAShotWakeTheJellyOrMakeItGiggle) {
  struct Case {
    const char* what;
    std::vector<Vec2> moves;
    const char* after;
  };
  // One move gives no shot however long it is (here about 1.55 units), because stretching starts
  // with the second. The weak pull does have two moves but ends only about 0.67 from the centre.
  const Case cases[] = {
      {"a tap", {}, "idle"},
      {"one move", {{0.4f, 1.5f}}, "awesomed"},
      {"a weak pull", {{0, 0.3f}, {0.3f, 0.6f}}, "idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    down({0, 0});
    Vec2 last{0, 0};
    for (Vec2 p : c.moves) move(last = p);
    up(last);
    EXPECT_EQ(animation(), c.after);
    EXPECT_EQ(splatsShown(), 0);
    EXPECT_FALSE(jelly->shotFlying());
    seconds(0.3f);
    EXPECT_NEAR(jellyPosition().length(), 0, 1e-3);
    EXPECT_NEAR(jellyTransform().localEulerAngles().z, 0, 0.01f) << "upright again";
    EXPECT_FLOAT_EQ(jellyTransform().localScale().y, 1);
    // Together with the 0.3 s above, this leaves 2.1 s from the release for the jelly to fall
    // asleep.
    seconds(1.8f);
    EXPECT_EQ(animation(), "sleep");
    EXPECT_TRUE(snore().isPlaying());
  }
}

TEST_F(StretchTest, ATouchBesideTheJellyGrabsNothing) {
  down({3, 3});
  EXPECT_FALSE(jelly->canMove);
  // Two moves would be enough to stretch a grabbed jelly, so an unchanged scale shows that the
  // touch was ignored.
  move({3.5f, 3});
  move({4, 3});
  EXPECT_FLOAT_EQ(jellyTransform().localScale().y, 1);
  up({4, 3});
  EXPECT_EQ(animation(), "sleep");
  EXPECT_EQ(SettingsStore::global().getInt(GameControllerJellyDeform::kTutoKey, 0), 0) << "the hint stays";
}

}  // namespace
}  // namespace vb::test
