/*
 * Exercises a component that keeps tagged sets of inactive copies of template objects and lends
 * them out. makePool builds the templates, the parent and the component, and each test then asks
 * for copies and checks what comes back. A copy counts as free while it is inactive, so a test
 * takes one by activating it and gives it back by deactivating it.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/helpers/object_pooling.h"
#include "tests/game/helpers_fixture.h"

namespace vb::test {
namespace {

class HelpersPool : public HelperTest {
 protected:
  // A pool of `size` stars (and `bubbles` bubbles) under "parent", made when added.
  ObjectPooling* makePool(int size, bool grow, int max, int bubbles = 0) {
    star = world.createObject("star");
    star->setActive(false);
    bubble = world.createObject("bubble");
    bubble->setActive(false);
    parent = world.createObject("parent");
    Object* holder = world.createObject("pool");
    // The holder stays inactive while the fields are set, because the copies are made when the
    // component is first enabled. Activating it last lets the pools fill from finished settings.
    holder->setActive(false);
    auto* pool = holder->addComponent<ObjectPooling>();
    pool->objectParent = Handle<Object>(parent);
    pool->pools.push_back({"star", Handle<Object>(star), size});
    if (bubbles > 0) pool->pools.push_back({"bubble", Handle<Object>(bubble), bubbles});
    pool->CanSpawnNews = grow;
    pool->MaxSpawnersNews = max;
    holder->setActive(true);
    return pool;
  }
  Object* star = nullptr;
  Object* bubble = nullptr;
  Object* parent = nullptr;
};

TEST_F(HelpersPool, MakesHiddenCopiesUnderTheParentWhenFirstEnabled) {
  auto* pool = makePool(3, false, 0, 2);
  EXPECT_EQ(pool->poolTags, (std::vector<std::string>{"star", "bubble"}));
  ASSERT_EQ(parent->childCount(), 5u);
  for (const auto& c : parent->children()) EXPECT_FALSE(c->activeSelf());
  EXPECT_EQ(pool->copiesOf("star").size(), 3u);
  EXPECT_EQ(pool->copiesOf("star")[0]->name(), "star");
}

TEST_F(HelpersPool, GrowsUpToTheLimitThenReturnsNone) {
  // The limit counts the copies made at the start as well: 3 at first plus 2 grown make 5, and the
  // sixth request returns null.
  auto* pool = makePool(3, true, 5);
  std::set<Object*> handedOut;
  for (int i = 0; i < 5; ++i) {
    Object* o = pool->GetObjPool("star");
    ASSERT_NE(o, nullptr) << i;
    EXPECT_EQ(o->parent(), parent);
    EXPECT_FALSE(o->activeSelf());  // the caller shows it
    // Without this the copy would still count as free and could be handed out again, and the set
    // would end up with fewer than five entries.
    o->setActive(true);
    handedOut.insert(o);
  }
  EXPECT_EQ(handedOut.size(), 5u);
  EXPECT_EQ(pool->GetObjPool("star"), nullptr);
  EXPECT_EQ(pool->copiesOf("star").size(), 5u);
  // A copy given back is handed out again, without growing.
  Object* back = *handedOut.begin();
  back->setActive(false);
  EXPECT_EQ(pool->GetObjPool("star"), back);
}

TEST_F(HelpersPool, WithoutGrowingAFullPoolReturnsNone) {
  auto* pool = makePool(2, false, 10);
  pool->GetObjPool("star")->setActive(true);
  pool->GetObjPool("star")->setActive(true);
  EXPECT_EQ(pool->GetObjPool("star"), nullptr);
  EXPECT_EQ(parent->childCount(), 2u);
}

TEST_F(HelpersPool, UnknownTagsAndEmptyPoolsReturnNone) {
  auto* pool = makePool(0, true, 5);
  HelperLog log;
  EXPECT_EQ(pool->GetObjPool("star"), nullptr);  // no copy to grow from
  EXPECT_EQ(pool->GetObjPool("comet"), nullptr);
  // Two requests failed but only one line is logged: a known tag with no copies fails silently, an
  // unknown tag is reported.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Error pooling no contine comet");
}

TEST_F(HelpersPool, RandomPickDeactivateAndDestroyAll) {
  auto* pool = makePool(4, false, 0, 4);
  std::set<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    Object* o = pool->GetAletoryObj();
    ASSERT_NE(o, nullptr);
    seen.insert(o->name());
    o->setActive(true);
  }
  // With four copies per tag and no growth, six different copies cannot all come from one tag.
  EXPECT_EQ(seen.size(), 2u);  // both tags come up
  pool->DeactiveAll();
  for (const auto& c : parent->children()) EXPECT_FALSE(c->activeSelf());
  pool->DestroyAll();
  frames(1);
  EXPECT_EQ(parent->childCount(), 0u);
  // The tag names survive DestroyAll, yet a request for "star" is now answered like one for an
  // unknown tag.
  EXPECT_EQ(pool->poolTags.size(), 2u);
  HelperLog log;
  EXPECT_EQ(pool->GetObjPool("star"), nullptr);
  EXPECT_TRUE(log.has("Error pooling no contine star"));
}

}  // namespace
}  // namespace vb::test
