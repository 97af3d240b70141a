// The rising heart: it floats up and goes above its limit, a tap bursts it
// once, and the live count follows every way out.
#include "game/minigames/chat/heart.h"

#include <gtest/gtest.h>

#include "engine/scene/instantiate.h"
#include "engine/scene/templates.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

// Makes hearts from the chat's own template and checks that Heart::quantity, a count shared by all
// hearts, returns to 0 however they go: past the limit, by a tap or by being destroyed. Since the
// count is shared, each test ends with no heart alive.
class HeartTest : public MinigameWorld {
 protected:
  Heart* spawn(Vec3 at, Object* parent = nullptr) {
    Object* model = TemplateStore::of(world).load("templates/minigames/chat/heart.json");
    EXPECT_TRUE(model);
    Object* copy = model ? instantiate(*model, at, 0, parent) : nullptr;
    return copy ? copy->getComponent<Heart>() : nullptr;
  }
};

TEST_F(HeartTest, RisesSwaysAndGoesAboveItsLimit) {
  Heart* heart = spawn({0, 0, 0});
  ASSERT_TRUE(heart);
  heart->setLimitY(5);
  // The handle turns false once the heart is destroyed, so the later checks need not touch the raw
  // pointer.
  Handle<Heart> kept(heart);
  EXPECT_EQ(Heart::quantity, 1);
  EXPECT_GE(heart->rotateAmount, 10.1f);
  EXPECT_LE(heart->rotateAmount, 20.1f);
  // One second brings it to about 2.75, under the limit of 5; 1.5 s more would bring it to about
  // 6.9.
  seconds(1);
  ASSERT_TRUE(kept);
  EXPECT_NEAR(heart->transform().position().y, Heart::riseSpeed, 0.1f);
  EXPECT_LE(std::abs(heart->transform().position().x), 0.76f);
  seconds(1.5f);
  EXPECT_FALSE(kept) << "above y = 5 after 2.5 s at 2.75 units a second";
  EXPECT_EQ(Heart::quantity, 0);
}

TEST_F(HeartTest, ATapBurstsItOnceWithItsPosition) {
  Heart* heart = spawn({2, 1, 0});
  int bursts = 0;
  Vec2 where;
  heart->setOnBurst([&](Vec2 p) {
    ++bursts;
    where = p;
  });
  tap(Vec2{2, 1});
  EXPECT_EQ(bursts, 1);
  EXPECT_NEAR(where.x, 2, 0.1f);
  EXPECT_EQ(Heart::quantity, 0);
}

TEST_F(HeartTest, DestroyedWithItsHolderItLeavesTheCount) {
  Object* holder = world.createObject("Holder");
  for (int i = 0; i < 3; ++i) spawn({static_cast<float>(i), 0, 0}, holder);
  frames(1);
  EXPECT_EQ(Heart::quantity, 3);
  // The holder itself stays; its children are destroyed one by one, and the count is read a frame
  // later.
  for (const auto& child : holder->children()) child->destroy();
  frames(1);
  EXPECT_EQ(Heart::quantity, 0);
}

}  // namespace
}  // namespace vb::test
