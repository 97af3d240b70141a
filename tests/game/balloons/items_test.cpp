// Drifting balloons and the items they carry: the drift and its limit, the
// pop that drops the item, the landing on the ground, the catch in the box,
// and the cases that used to leave items behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/vibrator.h"
#include "game/helpers/auto_destroy_audio.h"
#include "game/minigames/balloons/balloon_item.h"
#include "game/minigames/balloons/balloon_special.h"
#include "game/minigames/balloons/camera_shake.h"
#include "tests/game/balloons/fixture.h"

namespace vb::test {
namespace {

// Builds single balloons with their items in the bare world, without the game's controller, and
// follows each item from the pop to its end. balloonAt hangs an item from a balloon, addBox puts
// something in its way, and runUntil steps frames until a handle empties or a state changes. What
// the item meets decides its end: it lands on a solid Ground, is caught by a trigger called Box,
// and passes through one called Cloud. The constructor puts a CameraShake on the camera, which the
// bomb item sets off.
class BalloonsItems : public BalloonsTest {
 protected:
  BalloonsItems() { shake = camera->object().addComponent<CameraShake>(); }

  // A solid or trigger box named `name`, centred at `at`.
  Object* addBox(const std::string& name, Vec2 at, Vec2 size, bool trigger) {
    Object* o = world.createObject(name);
    o->transform().setPosition(Vec3{at.x, at.y, 0});
    auto* box = o->addComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
  }
  // Gives null if the balloon's template does not load. An item that does not load is left out
  // silently, so tests check balloonItem themselves.
  BalloonSpecial* balloonAt(Vec2 at, const char* item = nullptr) {
    Object* o = spawn("templates/minigames/balloons/balloon_special.json");
    if (!o) return nullptr;
    o->transform().setPosition(Vec3{at.x, at.y, 0});
    auto* balloon = o->getComponent<BalloonSpecial>();
    // A balloon goes once it is left of its limit, and the unset limit of 100 would remove it in
    // its first frame. At -100 it stays for the whole test.
    balloon->setLimitX(-100);
    if (item) {
      Object* copy = spawn(std::string("templates/minigames/balloons/") + item);
      if (copy) balloon->setBalloonItem(copy->getComponent<BalloonItem>());
    }
    return balloon;
  }
  // Runs frames until `done` or `limit` seconds pass; the seconds it took.
  template <class F>
  float runUntil(F done, float limit = 5) {
    // The condition is tested before each frame, so one that already holds takes 0 s. Reaching the
    // limit is not reported as a failure, so callers check the condition again afterwards.
    int n = 0;
    while (!done() && n * kFrame < limit) {
      frames(1);
      ++n;
    }
    return n * kFrame;
  }

  CameraShake* shake = nullptr;
};

TEST_F(BalloonsItems, DriftsLeftAndGoesOnceLeftOfItsLimit) {
  Object* unset = spawn("templates/minigames/balloons/balloon_special.json");
  ASSERT_NE(unset, nullptr);
  Handle<Object> first(unset);
  BalloonSpecial* drifting = balloonAt({5, 1});
  drifting->setLimitX(0);
  Handle<Object> second(&drifting->object());
  frames(1);
  EXPECT_FALSE(first) << "a limit never set (100) removes the balloon in its first frame";
  ASSERT_TRUE(second);
  // The speed differs from balloon to balloon, so only its range is checked here, and the checks
  // below use the value this balloon got.
  EXPECT_GE(drifting->vMove.x, -3.5f);
  EXPECT_LE(drifting->vMove.x, -1.0f);
  EXPECT_FLOAT_EQ(drifting->vMove.y, 0.2f);
  float x = second->transform().position().x;
  frames(1);
  EXPECT_NEAR(second->transform().position().x - x, drifting->vMove.x * kFrame, 1e-4f);
  float speed = -drifting->vMove.x;
  // At the slowest speed, 1 unit a second, the way from 5 to 0 takes about 5 s, so the default
  // limit would be too tight.
  float took = runUntil([&] { return !second; }, 10);
  EXPECT_FALSE(second);
  // Distance over speed: from x = 5 at 2 units a second the balloon goes after about 2.5 s.
  EXPECT_NEAR(took, x / speed, 0.1f);
}

TEST_F(BalloonsItems, PopDropsTheItemOnceAndTheItemLandsPlaysAccionAndGoes) {
  struct Case {
    const char* item;
    bool bomb;
  };
  // Both items land and play the same animation, but only the melon shakes the camera and
  // vibrates.
  for (Case c : {Case{"item_gift.json", false}, Case{"item_melon.json", true}}) {
    SCOPED_TRACE(c.item);
    Object* ground = addBox("Ground", {0, -4}, {30, 1}, false);
    BalloonSpecial* balloon = balloonAt({0, 2}, c.item);
    ASSERT_NE(balloon, nullptr);
    BalloonItem* item = balloon->balloonItem.get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->object().parent(), balloon->object().child(0)) << "hangs from the string";
    EXPECT_LT(item->transform().position().y, 0.5f);
    int pops = 0;
    // Adds 1 for a pop with index 0, so a second pop or another index would give a different sum.
    balloon->setOnBurst([&](int index, Vec2) { pops += 1 + index; });
    frames(2);
    // The vibrator is global and keeps counting across cases, so only the difference is checked.
    const int vibrations = Vibrator::global().count();

    balloon->burst();
    balloon->burst();  // twice in the same frame
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(item->object().parent(), nullptr);
    EXPECT_EQ(item->rigidbody2D->bodyType, BodyType::Dynamic);
    Handle<Object> itemObject(&item->object());
    float fell = runUntil([&] { return item->landing(); });
    ASSERT_TRUE(item->landing()) << "fell for " << fell << " s";
    EXPECT_TRUE(item->isInAction);
    // A static body no longer falls, so the item stays where it landed while the animation plays.
    EXPECT_EQ(item->rigidbody2D->bodyType, BodyType::Static);
    EXPECT_EQ(item->skeletonAnimation->currentAnimation(), "accion");
    EXPECT_EQ(shake->shaking(), c.bomb);
    EXPECT_EQ(Vibrator::global().count() - vibrations, c.bomb ? 1 : 0);
    if (c.bomb) {
      EXPECT_EQ(Vibrator::global().lastMilliseconds(), 1000);
    }

    item->destroy();  // landing: nothing happens
    frames(1);
    ASSERT_TRUE(itemObject);
    // Read now, because the item and its skeleton are gone after the wait.
    float cycle = item->skeletonAnimation->animationDuration("accion");
    float took = runUntil([&] { return !itemObject; });
    EXPECT_FALSE(itemObject);
    EXPECT_NEAR(took, cycle, 0.1f) << "removed after one cycle";
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10})) << "the camera is back at rest";
    // The next case makes its own ground, so this one is removed first.
    ground->destroy();
    seconds(0.5f);
  }
}

TEST_F(BalloonsItems, ItemIntoTheBoxIsCaughtWithItsTypeAndGoes) {
  // The ground lies below the box. An item that missed the box would land there and go as well, so
  // the caught list, not the empty handle, proves the catch.
  addBox("Ground", {0, -5}, {30, 1}, false);
  addBox("Box", {0, -2}, {2, 1}, true);
  BalloonSpecial* balloon = balloonAt({0, 2}, "item_star.json");
  BalloonItem* item = balloon->balloonItem.get();
  ASSERT_NE(item, nullptr);
  // A type set by hand, so that the value reported at the catch can be traced to the item.
  item->setType(3);
  std::vector<int> caught;
  item->setOnBurst([&](int type, Vec2 at) {
    caught.push_back(type);
    EXPECT_NEAR(at.x, 0, 0.05f);
  });
  Handle<Object> itemObject(&item->object());
  frames(1);
  balloon->burst();
  runUntil([&] { return !itemObject; });
  EXPECT_FALSE(itemObject);
  EXPECT_EQ(caught, std::vector<int>{3});
}

TEST_F(BalloonsItems, PassingThroughSomethingElseLeavesTheItemRemovable) {
  // A trigger in the way: the item is in action while inside it, free after.
  Object* cloud = addBox("Cloud", {0, -1}, {3, 0.6f}, true);
  BalloonSpecial* balloon = balloonAt({0, 2}, "item_teddy.json");
  BalloonItem* item = balloon->balloonItem.get();
  ASSERT_NE(item, nullptr);
  // Far below the cloud, so the item is not removed for falling too low before the checks are
  // done.
  item->limitY = -20;
  Handle<Object> itemObject(&item->object());
  frames(1);
  balloon->burst();
  runUntil([&] { return item->isInAction; });
  ASSERT_TRUE(item->isInAction) << "touches the cloud";
  // A removal asked for during contact is dropped, not kept for later: the item must be asked
  // again once it is free.
  item->destroy();
  frames(1);
  EXPECT_TRUE(itemObject) << "not removed while in contact";
  runUntil([&] { return !item->isInAction; });
  EXPECT_FALSE(item->isInAction);
  // Lower than the cloud's centre, so the contact ended by falling through and not by bouncing
  // back up.
  EXPECT_LT(item->transform().position().y, cloud->transform().position().y);
  item->destroy();
  frames(1);
  EXPECT_FALSE(itemObject);
}

TEST_F(BalloonsItems, DroppedItemBelowItsLimitIsRemovedAndTheFreeSoundToo) {
  BalloonSpecial* balloon = balloonAt({0, 2}, "item_gift.json");
  BalloonItem* item = balloon->balloonItem.get();
  ASSERT_NE(item, nullptr);
  item->limitY = -7;
  Handle<Object> itemObject(&item->object());
  frames(1);
  // The sound lives on an object of its own, so it needs a separate handle to show that it goes
  // too.
  Handle<Object> sound = item->autoDestroyAudio->gameObjectAudio;
  ASSERT_TRUE(sound) << "the detached sound's own object";
  balloon->burst();
  // There is no ground or box in this test, so the item can only go by falling below limitY.
  float took = runUntil([&] { return !itemObject; });
  EXPECT_FALSE(itemObject) << "fell for " << took << " s";
  EXPECT_FALSE(sound) << "a detached sound that never played goes with the item";
}

}  // namespace
}  // namespace vb::test
