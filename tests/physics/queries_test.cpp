/*
 * Places colliders and asks what lies at a point, along a ray or inside a shape. Apart from the
 * layer matrix case no test runs a step, so the answers must follow creation, moves, disabling and
 * destruction at once. Where colliders share a spot, the one drawn on top is expected first.
 * Sorting layers and the layer matrix are shared by all worlds, so they are put back after use.
 */
#include <gtest/gtest.h>

#include "engine/physics/edge_collider.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "tests/physics/fixtures.h"

namespace vb::test {
namespace {

class QueriesTest : public PhysicsTest {
 protected:
  // The layer names outlive a world. Clearing them here, rather than at the end of a test, also
  // works when a failed assertion leaves the test early.
  void TearDown() override { SortingLayers::set({}); }
};

TEST_F(QueriesTest, PointQueryFindsTriggersButNotDisabledHiddenOrDyingColliders) {
  Object* heart = staticAt("heart", {0, 0});
  auto* trigger = circle(heart, 0.5f, true);
  EXPECT_EQ(Physics2D::overlapPoint({0.3f, 0}), trigger);
  EXPECT_EQ(Physics2D::overlapPoint({0.6f, 0}), nullptr);
  trigger->setEnabled(false);
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
  trigger->setEnabled(true);
  heart->setActive(false);
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
  heart->setActive(true);
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), trigger);
  // The object itself goes later, but queries must stop finding its collider from this call on.
  heart->destroy();
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr) << "a burst heart cannot be tapped twice in a frame";
}

TEST_F(QueriesTest, OverlappingCollidersResolveToTheOneDrawnOnTop) {
  SortingLayers::set({"Background", "Default", "OverPhone"});
  struct Look {
    const char* layer;
    int order;
    float z;
  };
  struct Case {
    const char* what;
    Look first, second;
    bool firstOnTop;
  };
  // Each row sets a stronger key against weaker ones. In the first, the later layer wins against
  // order 50 and a nearer z; in the second, order 7 wins against 3 although its z is farther away.
  // Smaller z is nearer.
  const Case cases[] = {
      {"later sorting layer", {"OverPhone", 0, 0}, {"Default", 50, -5}, true},
      {"higher order in layer", {"Default", 3, -5}, {"Default", 7, 0}, false},
      {"nearer z", {"Default", 3, -5}, {"Default", 3, -1}, true},
      {"same key: the one made last", {"Default", 0, 0}, {"Default", 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Physics2D takes no world, and the fixture's own world is alive as well. The queries below
    // are expected to answer for the one made here.
    World w;
    auto place = [&](const char* name, const Look& look) {
      Object* o = w.createObject(name);
      o->transform().setPosition({0, 0, look.z});
      auto* r = o->addComponent<SpriteRenderer>();
      r->sortingLayer = look.layer;
      r->sortingOrder = look.order;
      return o;
    };
    auto* ca = place("a", c.first)->addComponent<BoxCollider2D>();
    Object* b = place("b", c.second);
    // The collider sits on a child of the sprite: the nearest renderer above counts.
    auto* cb = w.createObject("hit", b)->addComponent<CircleCollider2D>();
    // The cast is needed because the two pointers have unrelated collider types, and the
    // conditional must give one type.
    EXPECT_EQ(Physics2D::overlapPoint({0.1f, 0.1f}), c.firstOnTop ? static_cast<Collider*>(ca) : cb);
    auto all = Physics2D::overlapPointAll({0.1f, 0.1f});
    ASSERT_EQ(all.size(), 2u);
    // The list has the same order as the single query, with the topmost collider first.
    EXPECT_EQ(all[0], Physics2D::overlapPoint({0.1f, 0.1f}));
  }
}

TEST_F(QueriesTest, EqualSortKeysResolveAsTheRendererDrawsThem) {
  // Sprites made in one order, their colliders in the other: the one drawn on top wins.
  for (bool spritesInNameOrder : {true, false}) {
    SCOPED_TRACE(spritesInNameOrder ? "sprite a made first" : "sprite b made first");
    World w;
    Object* a = w.createObject("a");
    Object* b = w.createObject("b");
    auto* sa = spritesInNameOrder ? a->addComponent<SpriteRenderer>() : nullptr;
    auto* sb = b->addComponent<SpriteRenderer>();
    if (!sa) sa = a->addComponent<SpriteRenderer>();
    // The colliders are made in the opposite order to the sprites. A query that went by the age of
    // the collider would pick the wrong one in both passes.
    Collider* cb = spritesInNameOrder ? box(b) : nullptr;
    Collider* ca = box(a);
    if (!cb) cb = box(b);
    // Exactly one of the two must be drawn over the other. If both or neither were, the expected
    // collider below would mean nothing.
    ASSERT_NE(Renderer::drawsOver(*sa, *sb), Renderer::drawsOver(*sb, *sa));
    Collider* expected = Renderer::drawsOver(*sb, *sa) ? cb : ca;
    EXPECT_EQ(expected, spritesInNameOrder ? cb : ca) << "the sprite made last is drawn on top";
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), expected);
  }
  // Two colliders under one sprite: the one made last.
  World w;
  Object* sprite = w.createObject("sprite");
  sprite->addComponent<SpriteRenderer>();
  box(w.createObject("first", sprite));
  Collider* second = box(w.createObject("second", sprite));
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), second);
  // Something not drawn sorts under a sprite of the same layer, order and z, made later or not.
  box(w.createObject("unseen"));
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), second);
}

TEST_F(QueriesTest, WithoutRenderersTheNearerZWins) {
  Object* back = staticAt("back", {0, 0});
  box(back, {4, 4});
  Object* front = staticAt("front", {0, 0});
  front->transform().setPosition({0, 0, -1});
  auto* frontBox = box(front);
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), frontBox);
}

TEST_F(QueriesTest, ContainsFollowsTheShapeWhereverTheObjectIs) {
  Object* coin = staticAt("coin", {2, 0});
  auto* c = circle(coin, 0.5f);
  // Scaling by 2 makes the radius 1, so the coin spans x from 1 to 3: 2.9 is inside and 3.1
  // outside.
  coin->transform().setLocalScale(2);
  EXPECT_TRUE(c->containsPoint({2.9f, 0}));
  EXPECT_FALSE(c->containsPoint({3.1f, 0}));

  Object* eater = staticAt("eater", {0, 0});
  auto* b = box(eater, {2, 0.5f});
  b->offset = {1, 0};
  eater->transform().setLocalEulerAngles({0, 0, 90});  // the box now stands along +y
  EXPECT_TRUE(b->containsPoint({0, 1.9f}));
  EXPECT_FALSE(b->containsPoint({1.9f, 0}));

  // A non-convex petal: an L.
  Object* petal = staticAt("petal", {0, -5});
  auto* p = petal->addComponent<PolygonCollider2D>();
  // The points are local to the petal at (0, -5). World (1.5, -3.5) is therefore local (1.5, 1.5),
  // inside the 2 by 2 bounds but in the corner the L leaves out.
  p->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_TRUE(p->containsPoint({0.5f, -3.5f}));
  EXPECT_TRUE(p->containsPoint({1.5f, -4.5f}));
  EXPECT_FALSE(p->containsPoint({1.5f, -3.5f})) << "the notch of the L";
  EXPECT_EQ(Physics2D::overlapPoint({1.5f, -3.5f}), nullptr);
  EXPECT_EQ(Physics2D::overlapPoint({1.5f, -4.5f}), p);
  Rect r = p->bounds();
  EXPECT_NEAR(r.x, 0, 0.02);
  EXPECT_NEAR(r.y, -5, 0.02);
  EXPECT_NEAR(r.w, 2, 0.04);

  auto* e = petal->addComponent<EdgeCollider2D>();
  EXPECT_FALSE(e->containsPoint({0, -5})) << "edges hold no area";
  p->setEnabled(false);
  // The same point was inside a moment ago; a disabled collider contains nothing.
  EXPECT_FALSE(p->containsPoint({0.5f, -3.5f}));
}

TEST_F(QueriesTest, RaycastReturnsTheClosestHitThroughLayersAndTriggers) {
  // Hits arrive from Box2D in any order: make the far one first.
  Object* far = staticAt("far", {6, 0});
  box(far);
  Object* zone = staticAt("zone", {4, 0});
  box(zone, {1, 1}, true);
  Object* near = staticAt("near", {2, 0});
  auto* nearBox = box(near);
  Object* pen = staticAt("pen", {8, 0});
  auto* penBox = box(pen);
  pen->setLayer(8);

  RaycastHit hit = Physics2D::raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, nearBox);
  // The near box is centred at 2 and 1 wide, so its face is at 1.5.
  EXPECT_NEAR(hit.distance, 1.5f, 0.02);
  EXPECT_NEAR(hit.point.x, 1.5f, 0.02);
  EXPECT_EQ(hit.normal, Vec2(-1, 0));
  EXPECT_EQ(hit.object(), near);

  nearBox->setEnabled(false);
  EXPECT_EQ(Physics2D::raycast({0, 0}, {2, 0}).object(), zone) << "triggers count; disabled colliders do not";
  // The zone's face is at 3.5, beyond the limit of 3.
  EXPECT_EQ(Physics2D::raycast({0, 0}, {1, 0}, 3).collider, nullptr) << "not that far";
  // The mask lets the ray pass the zone and the far box, which are not on layer 8. The pen's face
  // at 7.5 is still within the limit of 8.
  RaycastHit masked = Physics2D::raycast({0, 0}, {1, 0}, 8, layerBit(8));
  EXPECT_EQ(masked.collider, penBox);
  EXPECT_NEAR(masked.distance, 7.5f, 0.02);
  RaycastHit none = Physics2D::raycast({0, 0}, {0, 1}, 8, layerBit(8));
  EXPECT_FALSE(none);
  EXPECT_EQ(none.point, Vec2(0, 0));

  // A ray that starts inside a collider hits it at once.
  RaycastHit inside = Physics2D::raycast({6, 0.2f}, {0, -1}, 1);
  // A ray starting inside has no surface to report, so the distance is 0 and the normal points
  // back against the ray, here (0, 1) for a ray going down.
  EXPECT_EQ(inside.object(), far);
  EXPECT_EQ(inside.distance, 0);
  EXPECT_EQ(inside.normal, Vec2(0, 1));
}

TEST_F(QueriesTest, LayerMatrixKeepsLayersApart) {
  LayerMatrix& m = LayerMatrix::global();
  // The matrix is global, so this would reach other tests too; the resets below undo it.
  m.setCollides(3, 4, false);
  Object* a = dynamicAt("a", {0, 0});
  box(a);
  a->setLayer(3);
  logOn(a, "a");
  Object* b = dynamicAt("b", {0.5f, 0});
  box(b, {1, 1}, true);
  b->setLayer(4);
  step();
  EXPECT_TRUE(lines.empty());
  // The boxes have not moved. Allowing the pair again is enough for the next step to report the
  // overlap.
  m.setCollides(3, 4, true);
  step();
  EXPECT_EQ(lines, (std::vector<std::string>{"a:triggerEnter:b"}));
  m.reset();
  EXPECT_TRUE(m.loadJson(R"({"ignore": [[8, 0], [40, 1]]})", "test"));
  // The file names the pair as 8, 0 and the question is asked as 0, 8: the order of the two layers
  // does not matter.
  EXPECT_FALSE(m.collides(0, 8));
  EXPECT_TRUE(m.collides(1, 8));
  m.reset();
}

TEST_F(QueriesTest, OverlapCircleAndBox) {
  Object* a = staticAt("a", {0, 0});
  auto* ca = circle(a, 0.5f);
  Object* b = staticAt("b", {3, 0});
  auto* cb = box(b, {1, 1}, true);
  // The circle spans x from 0.4 to 2.4. Collider a ends at 0.5 and b starts at 2.5, so only a is
  // met. The next one spans 0.3 to 2.7 and meets both, trigger included.
  EXPECT_EQ(Physics2D::overlapCircle({1.4f, 0}, 1), (std::vector<Collider*>{ca}));
  EXPECT_EQ(Physics2D::overlapCircle({1.5f, 0}, 1.2f), (std::vector<Collider*>{ca, cb}));
  EXPECT_TRUE(Physics2D::overlapBox({1.5f, 0}, {1, 1}).empty());
  EXPECT_EQ(Physics2D::overlapBox({1.5f, 0}, {1, 1}, 45), (std::vector<Collider*>{}))
      << "a turned unit box reaches 0.71 either way";
  // The box spans x from 0.4 to 2.6, just enough to overlap both by 0.1.
  EXPECT_EQ(Physics2D::overlapBox({1.5f, 0}, {2.2f, 0.5f}), (std::vector<Collider*>{ca, cb}));
}

}  // namespace
}  // namespace vb::test
