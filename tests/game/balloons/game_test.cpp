// The balloon minigame on its own template, frame by frame: the opening, the
// balloons and their items, a pop by touch, catches filling the gauge, the
// fifth catch's power, and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/body2d.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/minigames/balloons/balloon_item.h"
#include "game/minigames/balloons/balloon_special.h"
#include "tests/game/balloons/fixture.h"

namespace vb::test {
namespace {

// Loads the balloon minigame's tree and plays it in simulated time, then reads the game's fields,
// routines, particles and sounds to see what happened. Tests call Init first, then let frames pass
// so that balloons come, and act on them by touch, by dropped items or by calling catchItem
// directly. Popped balloons and caught items are destroyed, so tests keep a Handle to whatever may
// go. The helpers read the live tree at each call, so their results hold only until the next
// frames run.
class BalloonsGame : public BalloonsTest {
 protected:
  // An ASSERT cannot be used in a constructor, so each test first asserts that game is not null.
  BalloonsGame() {
    phone = screen->phoneCase.get();
    game = loadMinigame();
  }
  // Live balloons in child order, which the power test takes as oldest first. Those already asked
  // to go are skipped, because they may still be children until the frame ends. An entry is null
  // if a child has no BalloonSpecial.
  std::vector<BalloonSpecial*> balloons() const {
    std::vector<BalloonSpecial*> out;
    for (const auto& child : game->parentDestructible->children())
      if (!child->destroyRequested()) out.push_back(child->getComponent<BalloonSpecial>());
    return out;
  }
  float gauge() const { return game->boxFillIndicator->transform().localScale().y; }
  // Some source of the minigame plays the power's sound.
  bool powerPlaying() const {
    // Searches the whole tree, because game->audioSource changes its clip to the burst sound while
    // the power's sound goes on playing elsewhere.
    for (AudioSource* source : game->object().getComponentsInChildren<AudioSource>(true))
      if (source->clip == game->audioClipPower && source->isPlaying()) return true;
    return false;
  }
  // Drops a new item straight above the box, as if a balloon had carried it there.
  Handle<Object> dropOverBox(int templateIndex) {
    Object* model = &game->balloonItemsModels[static_cast<std::size_t>(templateIndex)]->object();
    Object* copy = instantiate(*model);
    Vec3 box = game->bucket->find("Box")->transform().position();
    copy->transform().setPosition(Vec3{box.x, box.y + 2.5f, 0});
    auto* item = copy->getComponent<BalloonItem>();
    // This item never hung from one of the game's balloons, so its catch has to be wired to the
    // game by hand.
    item->setOnBurst([this](int type, Vec2 at) { game->catchItem(type, at); });
    item->drop();
    // The handle turns false once the item is destroyed, which is how the caller knows that the
    // fall has ended.
    return Handle<Object>(copy);
  }

  Object* phone = nullptr;
  GameControllerBalloons* game = nullptr;
};

TEST_F(BalloonsGame, InitHidesThePhoneGlidesTheBucketAndBalloonsKeepComing) {
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  Transform& bucket = game->bucket->transform();
  // Moved off centre first, so that x = 0 after Init shows that Init put it there.
  bucket.setPosition(Vec3{3, bucket.position().y, 0});
  game->Init();
  EXPECT_TRUE(game->object().activeInHierarchy());
  EXPECT_FALSE(phone->activeSelf());
  EXPECT_FLOAT_EQ(bucket.position().x, 0);
  EXPECT_FLOAT_EQ(gauge(), 0);
  // Half the view's height times its aspect: 6.22 * 16 / 9 puts the left edge at about -11.06.
  EXPECT_NEAR(game->minScreenPosition.x, -6.22f * 16 / 9, 1e-3f);
  EXPECT_NEAR(game->minScreenPosition.y, -6.22f, 1e-3f);
  // The order is random, so it is sorted to check only that each of 0 to 3 occurs once.
  std::vector<int> order = GameControllerBalloons::randomItemOrder;
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));

  seconds(1);
  // The bucket glides at 0.925 units a second: -1.85 after 2 s, 1.85 after 6 s and back at 0 after
  // 8 s.
  EXPECT_NEAR(bucket.position().x, -0.925f, 0.05f);
  EXPECT_FALSE(balloons().empty()) << "one every 0.2 to 1 s";
  seconds(1);
  EXPECT_NEAR(bucket.position().x, -1.85f, 0.05f);
  seconds(4);
  EXPECT_NEAR(bucket.position().x, 1.85f, 0.05f);
  seconds(2);
  EXPECT_NEAR(bucket.position().x, 0, 0.05f) << "back and forth";

  // Eight seconds: between 8 and 40 balloons made; some carry an item.
  auto live = balloons();
  // Fewer than were made, as some may have drifted past their limit by now.
  EXPECT_GE(live.size(), 5u);
  int withItem = 0;
  for (BalloonSpecial* b : live) {
    ASSERT_NE(b, nullptr);
    // One unit beyond the left edge, about -12.06, so a balloon is out of sight when it goes.
    EXPECT_FLOAT_EQ(b->limitX, game->minScreenPosition.x - 1);
    EXPECT_TRUE(b->onBurst);
    if (b->balloonItem) ++withItem;
  }
  EXPECT_GT(withItem, 0);
  EXPECT_LT(withItem, static_cast<int>(live.size()));
}

TEST_F(BalloonsGame, ItemsFollowTheTemplatesFromTheSecondAndGoOnAcrossVisits) {
  ASSERT_NE(game, nullptr);
  game->Init();
  // itemIndex moves on exactly when a balloon gets an item (four templates: never twice the same).
  std::vector<int> seen;
  int last = GameControllerBalloons::itemIndex;
  while (seen.size() < 6 && world.time().time < 60) {
    frames(1);
    if (GameControllerBalloons::itemIndex == last) continue;
    last = GameControllerBalloons::itemIndex;
    seen.push_back(last);
    BalloonItem* item = game->ballonItem.get();
    ASSERT_NE(item, nullptr);
    // The index picks the template directly but the type through randomItemOrder: at index 2 the
    // item is a copy of template 2 with type randomItemOrder[2].
    EXPECT_EQ(item->itemType, GameControllerBalloons::randomItemOrder[static_cast<std::size_t>(last)]);
    EXPECT_EQ(item->object().name(), game->balloonItemsModels[static_cast<std::size_t>(last)]->object().name());
    EXPECT_NE(item->object().getComponentInParent<BalloonSpecial>(), nullptr) << "hangs from its balloon";
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1, 2}));
  game->Exit();
  game->Init();
  EXPECT_EQ(GameControllerBalloons::itemIndex, 2) << "kept from the last visit";
}

TEST_F(BalloonsGame, TouchPopsABalloonWithTheEffectAndSoundThere) {
  ASSERT_NE(game, nullptr);
  game->Init();
  BalloonSpecial* target = nullptr;
  while (!target && world.time().time < 20) {
    frames(1);
    // Within 6 units of the centre the balloon is well inside the view, so the tap can reach it.
    for (BalloonSpecial* b : balloons())
      if (std::abs(b->transform().position().x) < 6) target = b;
  }
  ASSERT_NE(target, nullptr);
  // The handle and the position are taken before the tap, since target must not be used once the
  // balloon is gone.
  Handle<Object> popped(&target->object());
  Vec3 at = target->transform().position();
  tap(Vec2{at.x, at.y + 0.1f});
  EXPECT_FALSE(popped);
  ParticleSystem* effect = game->particleSystemBalloons.get();
  EXPECT_NEAR(effect->transform().position().x, at.x, 0.2f);
  EXPECT_NEAR(effect->transform().position().y, at.y, 0.2f);
  EXPECT_GT(effect->particleCount(), 0);
  EXPECT_EQ(game->audioSource->clip, game->audioClipBurst);
}

TEST_F(BalloonsGame, CatchesFillTheGaugeAndTheFifthPopsEveryBalloonOldestFirst) {
  ASSERT_NE(game, nullptr);
  game->Init();
  seconds(4);
  Tween::killTweensOf(game->bucket->transform());  // hold the bucket still under the drops
  for (int catchNo = 1; catchNo <= 4; ++catchNo) {
    // catchNo % 4 gives 1, 2, 3, 0, so each template is dropped once.
    Handle<Object> item = dropOverBox(catchNo % 4);
    float waited = 0;
    while (item && waited < 3) {
      frames(1);
      waited += kFrame;
    }
    ASSERT_FALSE(item) << "catch " << catchNo << " fell into the box";
    // Each catch adds 0.32 to the gauge's height, which reaches 1.28 after the fourth.
    EXPECT_NEAR(gauge(), 0.32f * static_cast<float>(catchNo), 1e-4f);
    EXPECT_EQ(game->itemCounter, catchNo);
  }
  EXPECT_GT(game->particleSystemBox->particleCount(), 0);
  EXPECT_EQ(game->audioSource->clip, game->audioClipCoinBox);

  // Each balloon on screen reports its age rank and the time when popped, then pops as usual.
  auto onScreen = balloons();
  ASSERT_GE(onScreen.size(), 3u);
  std::vector<std::pair<int, double>> pops;
  for (std::size_t i = 0; i < onScreen.size(); ++i)
    onScreen[i]->setOnBurst([this, &pops, i](int index, Vec2 at) {
      pops.push_back({static_cast<int>(i), world.time().time});
      // Passing the pop on to the game keeps its burst effect and sound, which the checks below
      // rely on.
      game->burstBalloon(index, at);
    });

  // The fifth catch needs no item. The counter and the gauge go back to zero within the call,
  // before another frame runs.
  game->catchItem(0, Vec2{});
  EXPECT_EQ(game->itemCounter, 0);
  EXPECT_FLOAT_EQ(gauge(), 0);
  EXPECT_TRUE(game->isRoutineRunning("specialPower"));
  // No new balloons are made while the power pops the old ones.
  EXPECT_FALSE(game->isRoutineRunning("dropBalloons"));
  EXPECT_TRUE(powerPlaying());
  EXPECT_TRUE(game->particleSystemPower->isPlaying());
  seconds(0.25f);
  ASSERT_GE(pops.size(), 2u);
  EXPECT_EQ(game->audioSource->clip, game->audioClipBurst);
  EXPECT_TRUE(powerPlaying()) << "the pops do not cut the power's sound";

  // With the 0.25 s above, ten balloons would get 1.3 s in all, enough for ten pops 0.1 s apart.
  seconds(0.1f * static_cast<float>(onScreen.size()) + 0.05f);
  EXPECT_FALSE(game->isRoutineRunning("specialPower"));
  EXPECT_TRUE(game->isRoutineRunning("dropBalloons"));
  // Oldest first, one every 0.1 s, every one of them (the oldest may drift away meanwhile).
  ASSERT_GE(pops.size(), onScreen.size() - 1);
  // Ranks must rise but may skip one, which allows for a balloon that drifted away before its
  // turn.
  for (std::size_t k = 1; k < pops.size(); ++k) {
    EXPECT_GT(pops[k].first, pops[k - 1].first);
    EXPECT_NEAR(pops[k].second - pops[k - 1].second, 0.1, 0.02);
  }
  EXPECT_LE(balloons().size(), 1u) << "perhaps a new one";
}

TEST_F(BalloonsGame, PowerWithASingleBalloonLeavesItAndBalloonsComeAgainAtOnce) {
  ASSERT_NE(game, nullptr);
  game->Init();
  while (balloons().empty() && world.time().time < 5) frames(1);
  ASSERT_EQ(balloons().size(), 1u);
  Handle<Object> only(&balloons()[0]->object());
  for (int i = 0; i < 5; ++i) game->catchItem(i, Vec2{});
  EXPECT_FALSE(game->isRoutineRunning("specialPower"));
  EXPECT_TRUE(game->isRoutineRunning("dropBalloons"));
  // Longer than the 0.1 s between the power's pops, so a pop that came late would show.
  seconds(0.3f);
  EXPECT_TRUE(only);
  EXPECT_FALSE(only->destroyRequested());
}

TEST_F(BalloonsGame, ExitRemovesBalloonsAndFallingItemsAndShowsThePhone) {
  ASSERT_NE(game, nullptr);
  game->Init();
  BalloonSpecial* carrier = nullptr;
  while (!carrier && world.time().time < 30) {
    frames(1);
    for (BalloonSpecial* b : balloons())
      if (b->balloonItem && std::abs(b->transform().position().x) < 8) carrier = b;
  }
  ASSERT_NE(carrier, nullptr);
  // Taken while the balloon still holds the item, because the burst lets it go.
  Handle<Object> item(&carrier->balloonItem->object());
  carrier->burst();
  frames(3);
  ASSERT_TRUE(item);
  // Being outside parentDestructible, the item would not go with the balloons there, so Exit has
  // to remove it as well.
  EXPECT_EQ(item->parent(), nullptr) << "falls at the scene root";
  std::vector<Handle<Object>> live;
  for (BalloonSpecial* b : balloons()) live.push_back(Handle<Object>(&b->object()));

  game->Exit();
  frames(1);
  EXPECT_FALSE(item);
  for (const auto& b : live) EXPECT_FALSE(b);
  EXPECT_EQ(game->parentDestructible->childCount(), 0u);
  EXPECT_TRUE(phone->activeSelf());
  EXPECT_FALSE(game->object().activeSelf());
  // Balloons come at most 1 s apart, so a routine still running would have made some by now.
  seconds(3);
  EXPECT_EQ(game->parentDestructible->childCount(), 0u) << "no balloons while away";
}

}  // namespace
}  // namespace vb::test
