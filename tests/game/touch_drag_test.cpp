// DragGameObject: Pivot and Delta drags with and without a body, the throw
// velocity (zero after a rest and after a frame of no length), and the body's
// type and axis locks put back when the drag ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/body2d.h"
#include "game/input/drag_game_object.h"
#include "tests/game/touch_fixture.h"

namespace vb::test {
namespace {

class DragTest : public TouchTest {
 protected:
  DragGameObject* draggable(DragType type, bool withBody, Vec3 at = {0, 0, 3}) {
    Object* o = box("Drag", at.xy());
    o->transform().setPosition(at);
    if (withBody) {
      body = o->addComponent<Body2D>();
      body->gravityScale = 0;
    }
    auto* d = o->addComponent<DragGameObject>();
    d->dragType = type;
    frame();
    return d;
  }
  Vec3 where(DragGameObject* d) const { return d->transform().position(); }
  Body2D* body = nullptr;
};

struct FollowCase {
  std::string name;
  DragType type;
  bool withBody;
  Vec2 afterRest;  // object position after the first pressed report of a touch at (0.3, 0.2)
  Vec2 afterMove;  // after the finger moved to (2, 1)
  friend void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
};

class DragFollowTest : public DragTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(DragFollowTest, ObjectFollowsTheFinger) {
  const FollowCase& c = GetParam();
  DragGameObject* d = draggable(c.type, c.withBody);
  down(1, {0.3f, 0.2f});
  frame();
  EXPECT_TRUE(d->isTouch());
  frames(3);  // stationary reports do the pressed work; a body gets there at the next physics step
  EXPECT_NEAR(where(d).x, c.afterRest.x, 1e-3);
  EXPECT_NEAR(where(d).y, c.afterRest.y, 1e-3);
  move(1, {2, 1});
  frames(3);
  EXPECT_NEAR(where(d).x, c.afterMove.x, 1e-3);
  EXPECT_NEAR(where(d).y, c.afterMove.y, 1e-3);
  EXPECT_FLOAT_EQ(where(d).z, 3);
  up(1, {2, 1});
  frame();
  EXPECT_FALSE(d->isTouch());
}

INSTANTIATE_TEST_SUITE_P(Types, DragFollowTest,
                         ::testing::Values(FollowCase{"Pivot", DragType::Pivot, false, {0.3f, 0.2f}, {2, 1}},
                                           FollowCase{"Delta", DragType::Delta, false, {0, 0}, {1.7f, 0.8f}},
                                           FollowCase{"PivotBody", DragType::Pivot, true, {0.3f, 0.2f}, {2, 1}},
                                           FollowCase{"DeltaBody", DragType::Delta, true, {0, 0}, {1.7f, 0.8f}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DragTest, AFingerSlidingOntoItStartsNoDrag) {
  DragGameObject* d = draggable(DragType::Pivot, false);
  down(1, {3, 0});
  frame();
  move(1, {0, 0});
  frames(2);
  move(1, {1, 1});
  frames(2);
  EXPECT_FALSE(d->isTouch());
  EXPECT_NEAR(where(d).x, 0, 1e-4);
}

// The throw velocity handed over when the finger lifts.
struct ThrowCase {
  std::string name;
  bool restBeforeLift;  // a frame with the finger still
  float moveFrame;      // length of the frame in which the finger moves, seconds
  Vec2 expected;        // world units per second
  friend void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }
};

class DragThrowTest : public DragTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(DragThrowTest, EndOfDragReportsTheLastVelocity) {
  const ThrowCase& c = GetParam();
  DragGameObject* d = draggable(DragType::Pivot, true);
  int calls = 0;
  Vec2 got{99, 99};
  d->setOnEndDragCallback([&](Vec2 v) {
    ++calls;
    got = v;
  });
  down(1, {0, 0});
  frames(2);
  move(1, {0.5f, 0.25f});
  frame(c.moveFrame);
  if (c.restBeforeLift) frame();
  up(1, {0.5f, 0.25f});
  frame();
  ASSERT_EQ(calls, 1);
  EXPECT_TRUE(std::isfinite(got.x) && std::isfinite(got.y));
  EXPECT_NEAR(got.x, c.expected.x, 1e-2);
  EXPECT_NEAR(got.y, c.expected.y, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Throws, DragThrowTest,
                         ::testing::Values(ThrowCase{"Moving", false, 1 / 60.0f, {30, 15}},
                                           ThrowCase{"AfterARest", true, 1 / 60.0f, {0, 0}},
                                           ThrowCase{"FrameOfNoLength", false, 0, {0, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DragTest, BodyIsHeldStillWhileDraggedAndGetsItsLocksAndTypeBack) {
  DragGameObject* d = draggable(DragType::Pivot, true);
  body->freezePositionY = true;
  body->setRotation(40);
  body->setAngularVelocity(90);
  body->setVelocity({3, 0});
  down(1, {0, 0});
  frame();
  EXPECT_TRUE(body->freezeRotation);
  EXPECT_FALSE(body->freezePositionY);
  EXPECT_NEAR(body->rotation(), 0, 1e-3);
  EXPECT_NEAR(body->angularVelocity(), 0, 1e-3);
  EXPECT_NEAR(body->velocity().x, 0, 1e-3);
  body->setType(BodyType::Kinematic);
  up(1, {0, 0});
  frame();
  EXPECT_FALSE(body->freezeRotation);
  EXPECT_TRUE(body->freezePositionY);
  EXPECT_EQ(body->bodyType, BodyType::Dynamic);
  EXPECT_FALSE(d->isTouch());
}

}  // namespace
}  // namespace vb::test
