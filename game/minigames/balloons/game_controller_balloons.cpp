/*
 * Runs an endless balloon game on two routines that take turns. dropBalloons makes a balloon at
 * random intervals and sometimes hands it an item; both report back through callbacks, to
 * burstBalloon and catchItem. Catches raise itemCounter and the gauge until specialPower takes
 * over, stops the flow of balloons, pops those on screen and starts the flow again. Init has to
 * come first, since it takes the screen corner that sets the limits of balloons and items; Exit
 * stops the routines and removes what they made.
 */
#include "game/minigames/balloons/game_controller_balloons.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"
#include "game/minigames/balloons/balloon_item.h"
#include "game/minigames/balloons/balloon_special.h"
#include "game/shell/game_ui.h"

namespace vb {

VB_REFLECT(GameControllerBalloons) {
  r.field("phoneCase", &GameControllerBalloons::phoneCase)
      .field("balloonModel", &GameControllerBalloons::balloonModel)
      .field("parentDestructible", &GameControllerBalloons::parentDestructible)
      .field("originBalloonGenerator", &GameControllerBalloons::originBalloonGenerator)
      .field("particleSystemBalloons", &GameControllerBalloons::particleSystemBalloons)
      .field("particleSystemBox", &GameControllerBalloons::particleSystemBox)
      .field("particleSystemPower", &GameControllerBalloons::particleSystemPower)
      .field("audioClipBurst", &GameControllerBalloons::audioClipBurst)
      .field("audioClipCoinBox", &GameControllerBalloons::audioClipCoinBox)
      .field("audioClipPower", &GameControllerBalloons::audioClipPower)
      .field("audioSourcePower", &GameControllerBalloons::audioSourcePower)
      .field("balloonItemsModels", &GameControllerBalloons::balloonItemsModels)
      .field("bucket", &GameControllerBalloons::bucket)
      .field("boxFillIndicator", &GameControllerBalloons::boxFillIndicator)
      .method("dropBalloons", &GameControllerBalloons::dropBalloons)
      .method("specialPower", &GameControllerBalloons::specialPower);
}

std::vector<int> GameControllerBalloons::randomItemOrder;
int GameControllerBalloons::itemIndex = 0;

namespace {
// The first glide covers 1.85 units in 2 s and the full one 3.7 units in 4 s, both 0.925 units per
// second, so the bucket keeps its speed when the second tween takes over.
constexpr float kBucketLeft = -1.85f, kBucketRight = 1.85f;  // world x
constexpr float kFirstGlide = 2, kGlide = 4;                 // seconds
// Four catches give a scale of 1.28; the fifth sets 5 * 0.32 = 1.6 before specialPower empties the
// gauge.
constexpr float kGaugeStep = 0.32f;                          // y scale per catch
constexpr int kCatchesForPower = 5;
constexpr float kPowerPopInterval = 0.1f;  // seconds

void setGauge(Object* gauge, float y) {
  if (gauge) gauge->transform().setLocalScale(Vec3{2, y, 1});
}
}  // namespace

void GameControllerBalloons::resetStatics() {
  randomItemOrder.clear();
  itemIndex = 0;
}

void GameControllerBalloons::Init() {
  showMinigame();
  // The routine waits before its first balloon, so the corner and the item order set below are in
  // place by the time spawnBalloon reads them.
  startRoutine(dropBalloons(), "dropBalloons");
  if (Camera* camera = Camera::main()) minScreenPosition = camera->screenToWorld(Vec2{0, 0});
  if (!phoneCase)
    if (GameUI* screen = sharedScreen()) phoneCase = screen->phoneCase;
  if (Object* frame = phoneCase.get()) frame->setActive(false);
  glideBucket();
  setGauge(boxFillIndicator.get(), 0);
  randomItemOrder = Tools::GenerateConsecutiveNumbers(0, static_cast<int>(balloonItemsModels.size()));
  Tools::ShuffleNumbers(randomItemOrder, world().random());
  itemCounter = 0;
}

// From the middle to the left in 2 s, then from side to side every 4 s for ever.
void GameControllerBalloons::glideBucket() {
  Object* catcher = bucket.get();
  if (!catcher) return;
  Transform& t = catcher->transform();
  Vec3 p = t.position();
  t.setPosition(Vec3{0, p.y, p.z});
  // A tween left from an earlier start would pull against the new one, so it is ended before the
  // glide begins.
  Tween::killTweensOf(t);
  // The callback runs 2 s later, when the bucket may be gone; the handle then gives null and the
  // second glide is not started.
  Handle<Object> held(catcher);
  Tween::moveXTo(t, kBucketLeft, kFirstGlide).ease(Ease::Linear).onComplete([held] {
    if (Object* o = held.get())
      Tween::moveXTo(o->transform(), kBucketRight, kGlide).ease(Ease::Linear).loops(kInfiniteLoops, LoopType::Yoyo);
  });
}

// Both routines stop first, so neither adds a balloon while the rest is cleared. The gauge and the
// counter stay as they are, because Init sets them to zero on the next visit.
void GameControllerBalloons::Exit() {
  stopRoutine("dropBalloons");
  stopRoutine("specialPower");
  if (Object* holder = parentDestructible.get())
    for (const auto& child : holder->children()) child->destroy();
  removeItems();
  if (Object* catcher = bucket.get()) Tween::killTweensOf(catcher->transform());
  hideMinigame();
  if (Object* frame = phoneCase.get()) frame->setActive(true);
}

// Dropped items live at the scene root, outside the minigame's tree.
void GameControllerBalloons::removeItems() {
  for (const auto& item : items_)
    if (BalloonItem* i = item.get()) i->remove();
  items_.clear();
}

Routine GameControllerBalloons::dropBalloons() {
  for (;;) {
    co_await wait(world().random().range(0.2f, 1.0f));
    spawnBalloon();
  }
}

void GameControllerBalloons::spawnBalloon() {
  BalloonSpecial* model = balloonModel.get();
  Object* holder = parentDestructible.get();
  if (!model || !holder) {
    logError("needs balloonModel and parentDestructible");
    // Ends the loop that calls this method; otherwise the same error would be logged again at
    // every spawn.
    stopRoutine("dropBalloons");
    return;
  }
  Vec3 origin = originBalloonGenerator ? originBalloonGenerator->transform().position() : Vec3{};
  origin.y += world().random().range(-2.5f, 2.5f);
  Object* copy = instantiate(model->object(), origin, 0, holder);
  auto* balloon = copy ? copy->getComponent<BalloonSpecial>() : nullptr;
  if (!balloon) return;
  balloon->setLimitX(minScreenPosition.x - 1);
  balloon->setOnBurst([this](int index, Vec2 position) { burstBalloon(index, position); });

  // The draw is 0, 1 or 2, so on average one balloon in three gets an item; with no templates the
  // draw is skipped.
  if (!balloonItemsModels.empty() && world().random().rangeInt(0, 2) == 0) {
    const int count = static_cast<int>(balloonItemsModels.size());
    // The index moves on before it is used: starting from 0 with three templates, the items come
    // from templates 1, 2, 0, 1 and so on.
    itemIndex = (itemIndex + 1) % count;
    BalloonItem* itemModel = balloonItemsModels[static_cast<std::size_t>(itemIndex)].get();
    Object* itemCopy = itemModel ? instantiate(itemModel->object()) : nullptr;
    if (auto* item = itemCopy ? itemCopy->getComponent<BalloonItem>() : nullptr) {
      balloon->setBalloonItem(item);
      ballonItem = Handle<BalloonItem>(item);
      // The type comes from the shuffled order, not from the template index: with the order {2, 0,
      // 1}, template 1 gets type 0. If the order is too short, the index itself serves.
      item->setType(itemIndex < static_cast<int>(randomItemOrder.size())
                        ? randomItemOrder[static_cast<std::size_t>(itemIndex)]
                        : itemIndex);
      item->setOnBurst([this](int type, Vec2 position) { catchItem(type, position); });
      item->limitY = minScreenPosition.y - 1;
      // Handles of items that are already gone are dropped here, so the list does not keep growing
      // through a long game.
      std::erase_if(items_, [](const Handle<BalloonItem>& h) { return !h; });
      items_.push_back(ballonItem);
    }
  }
  Vec3 p = copy->transform().position();
  copy->transform().setPosition(Vec3{p.x + world().random().range(-1.5f, 1.5f), p.y, p.z});
}

void GameControllerBalloons::burstBalloon(int, Vec2 position) {
  if (ParticleSystem* effect = particleSystemBalloons.get()) {
    Vec3 at = effect->transform().position();
    // Only x and y follow the balloon; the effect keeps its own z.
    effect->transform().setPosition(Vec3{position.x, position.y, at.z});
    effect->play();
  }
  playAudioClip(audioClipBurst);
}

void GameControllerBalloons::catchItem(int, Vec2) {
  if (ParticleSystem* effect = particleSystemBox.get()) effect->play();
  playAudioClip(audioClipCoinBox);
  ++itemCounter;
  setGauge(boxFillIndicator.get(), static_cast<float>(itemCounter) * kGaugeStep);
  if (itemCounter >= kCatchesForPower) {
    itemCounter = 0;
    startRoutine(specialPower(), "specialPower");
  }
}

void GameControllerBalloons::playPowerSound() {
  if (AudioSource* own = audioSourcePower.get()) {
    own->clip = audioClipPower;
    own->play();
    return;
  }
  if (!audioSource) audioSource = object().getComponent<AudioSource>();
  if (AudioSource* source = audioSource.get()) source->playOneShot(audioClipPower);
}

Routine GameControllerBalloons::specialPower() {
  stopRoutine("dropBalloons");
  playPowerSound();
  if (ParticleSystem* effect = particleSystemPower.get()) effect->play();
  setGauge(boxFillIndicator.get(), 0);
  for (;;) {
    // A balloon popped in this frame is still a child until the frame ends.
    Object* holder = parentDestructible.get();
    // From the second pass on, this check follows a pop in the same frame, so a single child left
    // is the balloon just popped. With three balloons the checks see 3, 3, 2 and 1 children, and
    // the flow starts again after the third pop.
    if (!holder || holder->childCount() <= 1) {
      startRoutine(dropBalloons(), "dropBalloons");
      co_return;
    }
    co_await wait(kPowerPopInterval);
    Object* first = parentDestructible ? parentDestructible->child(0) : nullptr;
    if (first)
      if (auto* balloon = first->getComponent<BalloonSpecial>()) balloon->burst();
  }
}

}  // namespace vb
