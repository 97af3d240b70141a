// Line and trail renderers drawn headless: round ends and corners, widths and
// colours along the line, local space, sorting, material, trails that age out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "tests/render/render_fixture.h"

namespace vb::test {
namespace {

// 16 pixels a world unit: the view is 4 x 3 units around the origin.
class LineDrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    camera->orthographicSize = 1.5f;
  }
  LineRenderer* addLine(std::vector<Vec3> points, float width, Color color, int corners, int caps) {
    auto* l = world.createObject("line")->addComponent<LineRenderer>();
    l->setPositions(std::move(points));
    l->setWidth(width);
    l->setColor(color);
    l->numCornerVertices = corners;
    l->numCapVertices = caps;
    return l;
  }
  bool lit(Vec2 p) { return !(at(p) == kBlack); }
};

TEST_F(LineDrawTest, RoundEndsReachPastTheEndPointsFlatOnesDoNot) {
  LineRenderer* line = addLine({{-1, 0, 0}, {1, 0, 0}}, 1.0f, Color(1, 0, 0), 0, 8);
  frame();
  EXPECT_EQ(at({0, 0.4f}), kRed);
  EXPECT_EQ(at({0, 0.6f}), kBlack);
  EXPECT_EQ(at({1.35f, 0}), kRed);
  EXPECT_EQ(at({-1.35f, 0.1f}), kRed);
  EXPECT_EQ(at({1.42f, 0.42f}), kBlack);  // the corner a square end would fill
  line->numCapVertices = 0;
  frame();
  EXPECT_EQ(at({1.2f, 0}), kBlack);
  EXPECT_EQ(at({0.9f, 0.4f}), kRed);
}

TEST_F(LineDrawTest, RoundCornersCutTheMitrePoint) {
  // Turns left at the origin: the outside of the corner is towards (+x, -y).
  LineRenderer* line = addLine({{-1.5f, 0, 0}, {0, 0, 0}, {0, 1.2f, 0}}, 1.0f, Color(0, 1, 0), 10, 0);
  frame();
  EXPECT_EQ(at({0.3f, -0.3f}), kGreen);
  EXPECT_EQ(at({0.45f, -0.45f}), kBlack);
  EXPECT_EQ(at({-0.4f, 0.4f}), kGreen);  // inner corner
  line->numCornerVertices = 0;
  frame();
  EXPECT_EQ(at({0.45f, -0.45f}), kGreen);
}

TEST_F(LineDrawTest, WidthAndColourGoFromStartToEnd) {
  LineRenderer* line = addLine({{-1.5f, 0, 0}, {1.5f, 0, 0}}, 1, Color::white(), 0, 0);
  line->startWidth = 0.25f;
  line->endWidth = 1.25f;
  line->startColor = Color(1, 0, 0);
  line->endColor = Color(0, 0, 1);
  frame();
  Rgba nearStart = at({-1.4f, 0}), nearEnd = at({1.4f, 0});
  EXPECT_GT(nearStart.r, 200);
  EXPECT_LT(nearStart.b, 50);
  EXPECT_GT(nearEnd.b, 200);
  EXPECT_FALSE(lit({-1.2f, 0.3f}));  // narrow at the start
  EXPECT_TRUE(lit({1.2f, 0.5f}));    // wide at the end
}

TEST_F(LineDrawTest, LocalPointsMoveAndScaleWithTheObject) {
  LineRenderer* line = addLine({{0, 0, 0}, {1, 0, 0}}, 0.25f, Color(1, 0, 0), 0, 0);
  line->useWorldSpace = false;
  line->transform().setPosition({-1, 0.5f, 0});
  line->transform().setLocalScale(2);
  frame();
  EXPECT_EQ(at({0.8f, 0.5f}), kRed);  // local x 0.9 after scaling by 2 from -1
  EXPECT_EQ(at({0.5f, 0.7f}), kRed);  // width scaled to 0.5
  EXPECT_EQ(at({0.5f, 0}), kBlack);
  Rect b = line->boundsWorld();
  EXPECT_NEAR(b.x, -1.25f, 1e-4f);
  EXPECT_NEAR(b.w, 2.5f, 1e-4f);
}

// The mesh is kept from frame to frame: whatever changes in between is drawn.
TEST_F(LineDrawTest, PointsWidthAndColourChangedBetweenFramesAreDrawn) {
  LineRenderer* line = addLine({{-1, 0, 0}, {1, 0, 0}}, 0.5f, Color(1, 0, 0), 10, 10);
  frame();
  EXPECT_EQ(at({0, 0}), kRed);
  line->positions[1] = {1, 1, 0};  // written in place, as a stroke grows
  frame();
  EXPECT_EQ(at({0.8f, 0.8f}), kRed);
  EXPECT_EQ(at({0.8f, 0}), kBlack);
  line->positions.push_back({-1, 1, 0});
  frame();
  EXPECT_EQ(at({0, 1}), kRed);
  line->setColor(Color(0, 0, 1));
  frame();
  EXPECT_EQ(at({0, 1}), kBlue);
  line->setWidth(1.2f);
  frame();
  EXPECT_EQ(at({0, 1.4f}), kBlue);
  line->useWorldSpace = false;
  line->transform().setPosition({0, -1, 0});
  frame();
  EXPECT_EQ(at({0, 0}), kBlue);
  EXPECT_EQ(at({0, 1.4f}), kBlack);
}

TEST_F(LineDrawTest, SortsByLayerAndOrderAgainstSprites) {
  SpriteRenderer* sprite = addSprite("block", square(Color(0, 0, 1)), {0, 0, 0});
  LineRenderer* line = addLine({{-1, 0, 0}, {1, 0, 0}}, 0.5f, Color(1, 0, 0), 0, 0);
  line->sortingOrder = 1;
  frame();
  EXPECT_EQ(at({0, 0}), kRed);
  sprite->sortingOrder = 2;
  frame();
  EXPECT_EQ(at({0, 0}), kBlue);
}

TEST_F(LineDrawTest, MaterialTintsAndTexturesTheLine) {
  LineRenderer* line = addLine({{-1, 0, 0}, {1, 0, 0}}, 1.0f, Color::white(), 0, 0);
  line->material.tint = Color(0, 1, 0);
  frame();
  EXPECT_EQ(at({0, 0}), kGreen);
  // A texture red at the top and blue at the bottom runs across the line, left edge to right.
  line->material.tint = Color::white();
  line->material.sprite = Sprite::fromTexture(texture(1, 2, {Color(1, 0, 0), Color(0, 0, 1)}), {}, {0.5f, 0.5f}, 1);
  frame();
  EXPECT_EQ(at({0, 0.3f}), kRed);  // the left edge, going +x
  EXPECT_EQ(at({0, -0.3f}), kBlue);
}

// Lines turning by every angle, drawn at two zooms: every pixel well inside the
// outline is covered (no slivers at sharp inner corners, no holes where round pieces meet).
TEST_F(LineDrawTest, ThickRoundLinesAreSolidInside) {
  const float h = 0.25f;
  for (float zoom : {1.0f, 0.3f}) {
    camera->orthographicSize = zoom;
    const float margin = 2 * (2 * zoom) / kH;  // two pixels, in world units
    int holes = 0, inside = 0;
    for (int trial = 0; trial < 40; ++trial) {
      float a = static_cast<float>(trial) * 0.37f;
      Vec2 c{0.013f * static_cast<float>(trial), -0.007f * static_cast<float>(trial)};
      const Vec2 pts[3] = {c - Vec2{std::cos(a), std::sin(a)}, c, c + Vec2{std::cos(a * 1.7f), std::sin(a * 1.7f)}};
      LineRenderer* l = addLine({Vec3(pts[0]), Vec3(pts[1]), Vec3(pts[2])}, 2 * h, Color(1, 1, 0), 10, 10);
      frame();
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          Vec2 w = camera->screenToWorld({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}).xy();
          float d = 1e9f;
          for (int s = 0; s < 2; ++s) {
            Vec2 ab = pts[s + 1] - pts[s];
            float t = std::clamp((w - pts[s]).dot(ab) / ab.dot(ab), 0.0f, 1.0f);
            d = std::min(d, Vec2::distance(w, pts[s] + ab * t));
          }
          if (d >= h - margin) continue;
          ++inside;
          if (pixel(x, y) == kBlack) ++holes;
        }
      l->object().destroy();
      world.flushDestroys();
    }
    EXPECT_GT(inside, 10000) << "zoom " << zoom;
    EXPECT_EQ(holes, 0) << "zoom " << zoom;
  }
}

TEST(LinePoints, CountGrowsAndShrinksKeepingPoints) {
  World world;
  auto* line = world.createObject("line")->addComponent<LineRenderer>();
  line->setPositions({{1, 1, 0}, {2, 2, 0}});
  line->setPositionCount(4);
  ASSERT_EQ(line->positionCount(), 4);
  EXPECT_EQ(line->getPosition(1), Vec3(2, 2, 0));
  EXPECT_EQ(line->getPosition(3), Vec3());
  line->setPosition(3, {5, 5, 0});
  line->setPositionCount(1);
  EXPECT_EQ(line->positionCount(), 1);
  EXPECT_EQ(line->getPosition(0), Vec3(1, 1, 0));

  std::vector<std::string> warnings;
  auto old = Log::setSink([&](LogLevel l, std::string_view t) {
    if (l == LogLevel::Warning) warnings.emplace_back(t);
  });
  line->setPosition(1, {9, 9, 0});
  Log::setSink(old);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'line'"), std::string::npos) << warnings[0];
  EXPECT_EQ(line->positionCount(), 1);
}

class TrailDrawTest : public LineDrawTest {
 protected:
  TrailRenderer* addTrail() {
    Object* o = world.createObject("comet");
    o->transform().setPosition({-1.5f, 0, 0});
    auto* t = o->addComponent<TrailRenderer>();
    t->time = 0.5f;
    t->startWidth = t->endWidth = 0.5f;
    t->startColor = t->endColor = Color(1, 0, 0);
    t->minVertexDistance = 0.05f;
    return t;
  }
  // Moves the object 0.1 units to the right each frame.
  void glide(TrailRenderer* t, int n) {
    for (int i = 0; i < n; ++i) {
      t->transform().translate({0.1f, 0, 0});
      frame();
    }
  }
};

TEST_F(TrailDrawTest, FollowsTheObjectAndRunsOutBehindIt) {
  TrailRenderer* t = addTrail();
  frame();
  glide(t, 20);  // to x = 0.5 in 1/3 s
  EXPECT_EQ(at({0.4f, 0}), kRed);
  EXPECT_EQ(at({-1.0f, 0}), kRed);
  EXPECT_EQ(at({0.0f, 0.4f}), kBlack);
  for (int i = 0; i < 20; ++i) frame();  // stands still for 1/3 s: the older half is gone
  EXPECT_EQ(at({-1.0f, 0}), kBlack);
  EXPECT_EQ(at({0.3f, 0}), kRed);
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(at({0.3f, 0}), kBlack);
  EXPECT_LE(t->positionCount(), 1);
}

TEST_F(TrailDrawTest, NotEmittingAddsNoPointsAndClearEmptiesIt) {
  TrailRenderer* t = addTrail();
  frame();
  glide(t, 10);
  int points = t->positionCount();
  EXPECT_GT(points, 5);
  t->emitting = false;
  glide(t, 5);
  EXPECT_LE(t->positionCount(), points);
  EXPECT_EQ(at({0.0f, 0}), kBlack);  // where it went while not emitting
  EXPECT_EQ(at({-0.6f, 0}), kRed);   // what it drew before still shows
  t->clear();
  frame();
  EXPECT_EQ(t->positionCount(), 0);
  EXPECT_EQ(at({-0.6f, 0}), kBlack);
}

TEST_F(TrailDrawTest, ShownAfterAMoveItStartsWithoutAStreak) {
  TrailRenderer* t = addTrail();
  frame();
  glide(t, 5);
  t->object().setActive(false);
  t->transform().setPosition({1.0f, 0, 0});
  t->object().setActive(true);
  frame();
  EXPECT_EQ(t->positionCount(), 1);
  EXPECT_EQ(at({0.0f, 0}), kBlack);
}

}  // namespace
}  // namespace vb::test
