/*
 * Runs an endless chain of guessing turns as timed routines, each one starting the next. Init
 * clears what an earlier visit left and starts play, which picks the item and hands over to
 * startAnimation; that shows the item, hides it and opens the input by setting waitForInput. A tap
 * on a fist closes the input again and starts showHandAnimation, which decides the outcome, plays
 * it and goes back to play. The routines share actualItem, playerInput and isPlaying, so two turns
 * must not run at the same time.
 */
#include "game/minigames/hiddencoin/game_controller_hidden_coin.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler.h"

namespace vb {

VB_REFLECT(GameControllerHiddenCoin) {
  r.field("princess", &GameControllerHiddenCoin::princess)
      .field("leftHand", &GameControllerHiddenCoin::leftHand)
      .field("rightHand", &GameControllerHiddenCoin::rightHand)
      .field("coins", &GameControllerHiddenCoin::coins)
      .field("candys", &GameControllerHiddenCoin::candys)
      .field("whoosh", &GameControllerHiddenCoin::whoosh)
      .field("laught", &GameControllerHiddenCoin::laught)
      .field("stir", &GameControllerHiddenCoin::stir)
      .field("neutralLaught", &GameControllerHiddenCoin::neutralLaught)
      .field("buuble", &GameControllerHiddenCoin::buuble)
      .field("trumpet", &GameControllerHiddenCoin::trumpet)
      .field("angry", &GameControllerHiddenCoin::angry)
      .method("play", &GameControllerHiddenCoin::play)
      .method("startAnimation", &GameControllerHiddenCoin::startAnimation)
      .method("showHandAnimation", &GameControllerHiddenCoin::showHandAnimation);
}

namespace {
constexpr float kItemScale = 0.5f;
// Twice the resting scale, so the item seems to come closer as it flies.
constexpr float kFlyScale = 1;
constexpr float kFlyGrowTime = 0.4f;            // seconds
constexpr float kFlyTime = 0.8f;                // seconds
// Given to moveTo as the end point of the flight, so the item ends here whichever hand it left.
constexpr Vec3 kTowardsTheChild{0, -4.63f, 0};  // world units
constexpr int kCoinAbove = 74;                  // a draw from 1 to 100 above this picks a coin (26 in 100)
constexpr int kRightBelow = 25;                 // a draw from 1 to 100 below this: the tapped hand holds it (24 in 100)

Color hex(const char* text) { return Tools::hexToColor(text); }
// Takes null, so a scene without one of these sources still plays the whole turn, only more
// quietly.
void start(AudioSource* source) {
  if (source) source->play();
}
}  // namespace

void GameControllerHiddenCoin::onCreate() {
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerHiddenCoin::touchBegan);
    handler->SetActive(false);
  }
  require(princess, "princess");
  require(leftHand, "leftHand");
  require(rightHand, "rightHand");
  // One filled list is enough, because play falls back to the other when the drawn kind is empty.
  if (coins.empty() && candys.empty()) logError("needs coins or candys set in the scene");
}

// Collects coins and candies in one list and leaves out empty handles, so callers may use each
// pointer without a check.
std::vector<SpriteRenderer*> GameControllerHiddenCoin::items() const {
  std::vector<SpriteRenderer*> all;
  for (const auto* list : {&coins, &candys})
    for (const auto& item : *list)
      if (SpriteRenderer* sprite = item.get()) all.push_back(sprite);
  return all;
}

// Also serves as Restart, so it has to work in the middle of a turn: it first puts each item back
// to hidden, half size and opaque, then drops the running routines and begins again.
void GameControllerHiddenCoin::Init() {
  showMinigame();
  for (SpriteRenderer* item : items()) {
    // Tweens go on while the minigame is hidden: an item left flying would fly on after Init.
    Tween::killTweensOf(item->transform());
    // The fade runs on the sprite and the move and scaling on its transform, so both targets need
    // their tweens killed.
    Tween::killTweensOf(*item);
    item->object().setActive(false);
    item->transform().setLocalScale({kItemScale, kItemScale, 1});
    item->color = hex("FFFFFFFF");
  }
  // A turn broken off leaves this true, and play would then give up after its first second.
  isPlaying = false;
  // A visit left with the fists out would otherwise take a tap during the next turn's hiding.
  waitForInput = false;
  // This has to come before the start of play, or the new turn would be stopped along with the old
  // ones.
  stopAllRoutines();
  startRoutine(play(), "play");
}

void GameControllerHiddenCoin::Exit() {
  hideMinigame();
  setPrincess("idle");
}

void GameControllerHiddenCoin::playSound(const AudioClipRef& clip) {
  if (clip) playAudioClip(clip);
}

void GameControllerHiddenCoin::setPrincess(const std::string& animation) {
  if (SkeletonAnimation* p = princess.get()) p->setAnimation(0, animation, true);
}

// Any number other than 1 gives the right hand. The result may be null, and callers check it.
CircleCollider2D* GameControllerHiddenCoin::hand(int number) const {
  return number == 1 ? leftHand.get() : rightHand.get();
}

// Places the item on the centre of the hand's circle and keeps its own z, so its depth among the
// sprites stays the same. With fromZero false it stands at 0.5 at once and the tween changes
// nothing, though the callers still wait RAISEITEMTIME.
void GameControllerHiddenCoin::spawnItem(int handNumber, bool fromZero) {
  SpriteRenderer* item = actualItem.get();
  CircleCollider2D* at = hand(handNumber);
  if (!item || !at) return;
  Transform& t = item->transform();
  Tween::killTweensOf(t);
  t.setLocalScale(fromZero ? Vec3{0, 0, 0} : Vec3{kItemScale, kItemScale, 1});
  // The collider's offset is added as it is, without the hand's scale or rotation: a hand at (2,
  // 1) with offset (0.5, -0.25) puts the item at (2.5, 0.75).
  const Vec2 centre = at->transform().position().xy() + at->offset;
  t.setPosition({centre.x, centre.y, t.position().z});
  item->object().setActive(true);
  Tween::scaleTo(t, {kItemScale, kItemScale, 1}, RAISEITEMTIME);
}

void GameControllerHiddenCoin::touchBegan(int, Vec2 point) {
  if (!waitForInput) return;
  int chosen = 0;
  // The right hand is tested first, so it wins where the two circles overlap.
  if (CircleCollider2D* right = rightHand.get(); right && right->containsPoint(point))
    chosen = 2;
  else if (CircleCollider2D* left = leftHand.get(); left && left->containsPoint(point))
    chosen = 1;
  // A tap beside both fists leaves the input open for another try.
  if (!chosen) return;
  playerInput = chosen;
  // Closed before the reveal starts, so a second quick tap cannot start a second one.
  waitForInput = false;
  startRoutine(showHandAnimation(), "showHandAnimation");
}

Routine GameControllerHiddenCoin::play() {
  co_await wait(1);
  // Checked after the wait, so if two calls are pending, the first to wake takes the turn and the
  // other ends here.
  if (isPlaying) co_return;
  isPlaying = true;
  Random& random = world().random();
  const bool coin = random.rangeInt(1, 100) > kCoinAbove;
  const std::vector<Handle<SpriteRenderer>>* kind = coin ? &coins : &candys;
  // Falls back to the other kind when the drawn one has no items; the turn ends only if both are
  // empty.
  if (kind->empty()) kind = coin ? &candys : &coins;
  if (kind->empty()) {
    isPlaying = false;
    co_return;
  }
  // The upper bound is part of the range, hence the minus 1: three items give a draw from 0 to 2.
  actualItem = (*kind)[static_cast<std::size_t>(random.rangeInt(0, static_cast<int>(kind->size()) - 1))];
  // An item that flew to the child in an earlier turn was left transparent.
  if (SpriteRenderer* item = actualItem.get()) item->color = hex("FFFFFFFF");
  startRoutine(startAnimation(), "startAnimation");
}

Routine GameControllerHiddenCoin::startAnimation() {
  setPrincess("closed-hands-front");
  playSound(whoosh);
  co_await wait(0.75f);

  setPrincess("open-hands-front");
  playSound(neutralLaught);
  // Only decides where the item is shown; showHandAnimation draws the hand again after the tap.
  // Draws 1 to 49 give hand 1.
  itemHand = world().random().rangeInt(1, 100) < 50 ? 1 : 2;
  spawnItem(itemHand, true);
  co_await wait(RAISEITEMTIME);
  co_await wait(STANDBYITEMTIME);

  // The handle is read again after each wait, since the object may be gone by then.
  if (SpriteRenderer* item = actualItem.get()) Tween::scaleTo(item->transform(), {0, 0, 0}, DECREASEITEMTIME);
  co_await wait(DECREASEITEMTIME);

  setPrincess("closed-hands-front");
  if (SpriteRenderer* item = actualItem.get()) item->object().setActive(false);
  co_await wait(0.25f);

  setPrincess("mix-hands");
  playSound(stir);
  co_await wait(0.85f);

  setPrincess("back-hands");
  playSound(whoosh);
  co_await wait(0.75f);

  setPrincess("closed-hands-front");
  playSound(whoosh);
  // Set last, so taps during the showing and mixing are ignored.
  waitForInput = true;
}

Routine GameControllerHiddenCoin::showHandAnimation() {
  const int chosen = playerInput;
  const int other = chosen == 1 ? 2 : 1;
  setPrincess("show-hand-" + std::to_string(chosen));
  playSound(laught);
  start(buuble.get());

  // Replaces the hand drawn in startAnimation. With hand 2 tapped, a draw of 24 puts the item in
  // hand 2 and a draw of 25 puts it in hand 1.
  itemHand = world().random().rangeInt(1, 100) < kRightBelow ? chosen : other;
  const bool right = itemHand == chosen;
  SpriteRenderer* item = actualItem.get();
  Log::info(std::string("hidden coin: ") + (right ? "right" : "wrong") + " guess, hand " + std::to_string(chosen) +
            (item ? ", " + item->object().name() : std::string()));
  if (right) {
    start(trumpet.get());
    spawnItem(chosen, false);
    co_await wait(RAISEITEMTIME);
    co_await wait(STANDBYITEMTIME);
    if ((item = actualItem.get())) {
      // The growth takes half as long as the flight and the fade, so the item is at full size
      // midway and then only moves and fades.
      Tween::scaleTo(item->transform(), {kFlyScale, kFlyScale, 1}, kFlyGrowTime);
      Tween::moveTo(item->transform(), kTowardsTheChild, kFlyTime);
      Tween::colorTo(*item, hex("FFFFFF00"), kFlyTime);
    }
    co_await wait(kFlyTime);
    if ((item = actualItem.get())) item->object().setActive(false);
    // After a right guess the other hand opens too, without an item.
    setPrincess("show-hand-" + std::to_string(other));
    start(buuble.get());
    co_await wait(STANDBYITEMTIME);
    setPrincess("closed-hands-front");
    co_await wait(0.5f);
  } else {
    // The tapped hand stays open and empty for a moment before the other one shows the item.
    co_await wait(STANDBYITEMTIME);
    setPrincess("show-hand-" + std::to_string(other));
    start(buuble.get());
    spawnItem(other, false);
    co_await wait(RAISEITEMTIME);
    co_await wait(STANDBYITEMTIME);
    if ((item = actualItem.get())) Tween::scaleTo(item->transform(), {0, 0, 0}, DECREASEITEMTIME);
    co_await wait(DECREASEITEMTIME);
    if ((item = actualItem.get())) item->object().setActive(false);
    start(angry.get());
    setPrincess("closed-hands-front");
    co_await wait(0.5f);
  }
  setPrincess("idle");
  // Has to be cleared before play wakes from its one second wait, or the chain of turns would end
  // there.
  isPlaying = false;
  startRoutine(play(), "play");
}

}  // namespace vb
