/*
 * Checks what a copy of an object tree carries over: fields, references, active state and
 * placement, and which hooks run meanwhile. Each test builds a source in a fresh world, copies it,
 * then looks at the copy or at the journal.
 */
#include "engine/scene/instantiate.h"

#include <gtest/gtest.h>

#include "tests/core/fixtures.h"

namespace vb::test {
namespace {

using Lines = std::vector<std::string>;

class InstantiateTest : public ::testing::Test {
 protected:
  // The journal is a static that outlives each test, so lines of an earlier test would otherwise
  // show up in the comparisons.
  void SetUp() override { journal().clear(); }
  World world;
};

TEST_F(InstantiateTest, CopiesFieldsAndRemapsReferencesInsideTheTree) {
  Object* outside = world.createObject("outside");
  Object* source = world.createObject("balloon");
  Object* string = world.createObject("string", source);
  auto* rec = string->addComponent<Recorder>();
  rec->label = "knot";
  auto* link = source->addComponent<Linker>();
  link->target = string;
  link->recorder = rec;
  link->list = {Handle<Object>(string), Handle<Object>(outside)};
  link->speed = 2.5f;
  link->tint = Color{1, 0, 0, 0.5f};
  link->updatesSeen = 7;  // run-time state is not copied
  source->transform().setLocalPosition({3, 4, 1});

  Object* copy = instantiate(*source);
  auto* cl = copy->getComponent<Linker>();
  ASSERT_NE(cl, nullptr);
  Object* copiedString = copy->find("string");
  ASSERT_NE(copiedString, nullptr);
  EXPECT_EQ(cl->target.get(), copiedString);
  EXPECT_EQ(cl->recorder.get(), copiedString->getComponent<Recorder>());
  EXPECT_EQ(cl->recorder->label, "knot");
  ASSERT_EQ(cl->list.size(), 2u);
  EXPECT_EQ(cl->list[0].get(), copiedString);
  EXPECT_EQ(cl->list[1].get(), outside) << "references outside the copied tree stay";
  EXPECT_FLOAT_EQ(cl->speed, 2.5f);
  EXPECT_EQ(cl->tint, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(cl->updatesSeen, 0);
  EXPECT_EQ(copy->transform().position(), (Vec3{3, 4, 1}));
}

TEST_F(InstantiateTest, CreateRunsDuringTheCopyOnlyWhenTheCopyIsActive) {
  Object* source = world.createObject("src");
  source->addComponent<Recorder>()->label = "src";
  journal().clear();
  instantiate(*source);
  EXPECT_EQ(journal(), (Lines{"src.create", "src.enable"}));

  journal().clear();
  source->setActive(false);
  // Hiding the source wrote its own disable line, so the journal is emptied again to leave only
  // what the copy writes.
  journal().clear();
  Object* hiddenCopy = instantiate(*source);
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(hiddenCopy->activeSelf());
}

TEST_F(InstantiateTest, CopyUnderParentAtPositionAndRotation) {
  Object* parent = world.createObject("parent");
  parent->transform().setLocalPosition({10, 0, 0});
  parent->transform().setLocalScale(Vec3{2, 2, 1});
  Object* source = world.createObject("src");
  // The position is meant in world space. The parent sits at x 10 with a scale of 2, so world x 12
  // becomes local x (12 - 10) / 2 = 1, which is checked below.
  Object* copy = instantiate(*source, Vec3{12, 4, 0}, 90, parent);
  EXPECT_EQ(copy->parent(), parent);
  Vec3 p = copy->transform().position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  EXPECT_NEAR(copy->transform().localPosition().x, 1, 1e-4);
  EXPECT_NEAR(copy->transform().rotationZ(), 90, 1e-3);
}

}  // namespace
}  // namespace vb::test
