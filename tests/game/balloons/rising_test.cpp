// The rising balloon other minigames release: its flight, its limit, its pop
// and the live count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/minigames/balloons/balloon.h"
#include "tests/game/balloons/fixture.h"

namespace vb::test {
namespace {

// Releases rising balloons from their template and checks their flight, the pop callback and the
// static count of live balloons. Each balloon gets a height limit from release, and a limit of 100
// keeps it alive for tests about pops. The count is checked after a frame has run, and every way
// of going must lower it exactly once.
class BalloonsRising : public BalloonsTest {
 protected:
  Balloon* release(float limitY) {
    Object* o = spawn("templates/minigames/balloons/balloon.json");
    if (!o) return nullptr;
    auto* balloon = o->getComponent<Balloon>();
    balloon->setLimitY(limitY);
    return balloon;
  }
};

TEST_F(BalloonsRising, FloatsUpAndIsRemovedJustAboveItsLimit) {
  Balloon* balloon = release(5);
  ASSERT_NE(balloon, nullptr);
  Handle<Object> o(&balloon->object());
  frames(1);
  EXPECT_EQ(Balloon::quantity, 1);
  EXPECT_FLOAT_EQ(balloon->vMove.y, Balloon::riseSpeed);
  EXPECT_GE(balloon->vMove.x, -0.75f);
  EXPECT_LE(balloon->vMove.x, 0.75f);
  float lastY = o->transform().position().y;
  int framesAlive = 1;
  while (framesAlive < 600) {
    frames(1);
    if (!o) break;
    ++framesAlive;
    float y = o->transform().position().y;
    EXPECT_NEAR(y - lastY, Balloon::riseSpeed * kFrame, 1e-4f);
    // The balloon may pass its limit by at most one frame's rise before it is removed.
    EXPECT_LE(y, 5 + Balloon::riseSpeed * kFrame);
    float sway = o->transform().eulerAngles().z;
    // Angles come as 0 to 360, so a lean to the other side is brought below zero: 355 becomes -5.
    if (sway > 180) sway -= 360;
    EXPECT_LE(std::abs(sway), Balloon::rotateAmount + 1e-3f);
    lastY = y;
  }
  EXPECT_FALSE(o);
  // 5 units at 2.75 per second.
  EXPECT_NEAR(framesAlive * kFrame, 5 / Balloon::riseSpeed, 0.05f);
  EXPECT_EQ(Balloon::quantity, 0);
}

TEST_F(BalloonsRising, PopReportsColourZeroAndWhereAndCountsOnceInAFrame) {
  // A default-made Balloon supplies the list of colours a released one may take.
  std::vector<Color> allowed = Balloon().colors;
  std::vector<std::pair<int, Vec2>> bursts;
  std::vector<Balloon*> balloons;
  for (int i = 0; i < 4; ++i) {
    Balloon* b = release(100);
    ASSERT_NE(b, nullptr);
    b->object().transform().setPosition(Vec3{static_cast<float>(i), 1, 0});
    b->setOnBurst([&](int index, Vec2 p) { bursts.push_back({index, p}); });
    balloons.push_back(b);
  }
  frames(1);
  ASSERT_EQ(Balloon::quantity, 4);
  for (Balloon* b : balloons) {
    Color c = b->object().getComponent<SpriteRenderer>()->color;
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), c), allowed.end());
    // getColor gives 0 whichever colour the sprite took.
    EXPECT_EQ(b->getColor(), 0);
  }
  Vec3 at = balloons[1]->transform().position();
  balloons[1]->burst();
  balloons[1]->burst();    // a second tap in the same frame
  balloons[1]->destroy();  // and a removal
  // Two bursts and a removal of the same balloon lower the count once, from 4 to 3.
  EXPECT_EQ(Balloon::quantity, 3);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0].first, 0);
  EXPECT_FLOAT_EQ(bursts[0].second.x, at.x);
  EXPECT_FLOAT_EQ(bursts[0].second.y, at.y);
  // Removed without a pop, and removed by its owner with its parent: each counts once.
  balloons[2]->destroy();
  // Destroys the object rather than calling the balloon's own destroy. The count must still drop,
  // leaving only balloons[0].
  balloons[3]->object().destroy();
  frames(1);
  EXPECT_EQ(Balloon::quantity, 1);
  EXPECT_EQ(bursts.size(), 1u);
}

TEST_F(BalloonsRising, TapPopsTheBalloonUnderTheFinger) {
  Balloon* left = release(100);
  Balloon* right = release(100);
  ASSERT_TRUE(left && right);
  left->object().transform().setPosition(Vec3{-3, 0, 0});
  right->object().transform().setPosition(Vec3{3, 0, 0});
  int pops = 0;
  left->setOnBurst([&](int, Vec2) { ++pops; });
  // The left balloon adds 1 and the right one 10, so a total of 10 means that only the right one
  // popped, and once.
  right->setOnBurst([&](int, Vec2) { pops += 10; });
  frames(1);
  // The position is read after the frame, as the balloon has already moved from where it was put.
  tap(Vec2{right->transform().position().x, right->transform().position().y + 0.1f});
  EXPECT_EQ(pops, 10);
  EXPECT_EQ(Balloon::quantity, 1);
}

}  // namespace
}  // namespace vb::test
