/*
 * Turns the accelerometer into the global 2D gravity on each update, and polls the count kept by
 * MilkShakeLimits to time the hint and to spot a full spill. The routine fill empties and refills
 * the glass; wait plays the happy sound and then starts fill again. Two flags tie them to
 * onUpdate: isFilling holds the tilt off while drops are poured, and finished keeps one spill from
 * being celebrated twice.
 */
#include "game/minigames/milkshake/game_controller_milk_shake.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/minigames/milkshake/milk_shake_limits.h"

namespace vb {

VB_REFLECT(GameControllerMilkShake) {
  r.field("liquid", &GameControllerMilkShake::liquid)
      .field("liquidCloneParent", &GameControllerMilkShake::liquidCloneParent)
      .field("spawnPoint", &GameControllerMilkShake::spawnPoint)
      .field("handShake", &GameControllerMilkShake::handShake)
      .field("pourSoda", &GameControllerMilkShake::pourSoda)
      .field("pleasure", &GameControllerMilkShake::pleasure)
      .field("limits", &GameControllerMilkShake::limits)
      .field("spawnSpread", &GameControllerMilkShake::spawnSpread)
      .field("desktopTiltRest", &GameControllerMilkShake::desktopTiltRest)
      .method("fill", &GameControllerMilkShake::fill)
      .method("wait", &GameControllerMilkShake::wait);
}

// The member routine `wait` hides vb::wait inside this class, so waits are written vb::wait.
namespace {
constexpr float kGravityPerG = 10;  // world units per second squared
constexpr float kHintDelay = 5;     // seconds without a spill
constexpr float kHintScale = 0.5f;
constexpr float kHintTime = 0.5f;   // seconds
constexpr float kPourStep = 0.01f;  // seconds between two drops at a spawn point
}  // namespace

void GameControllerMilkShake::onCreate() {
  startGravity = Physics2D::gravity();
  require(liquid, "liquid");
  require(liquidCloneParent, "liquidCloneParent");
  require(limits, "limits");
  require(handShake, "handShake");
  if (spawnPoint.size() != 2) logWarning("expects 2 spawnPoint, has " + std::to_string(spawnPoint.size()));
}

void GameControllerMilkShake::Init() {
  showMinigame();
  if (Input* input = Input::of(world())) {
    // Restart runs Init again without an Exit, so the pose is saved only once; a second save would
    // store desktopTiltRest itself.
    if (!restSet_) restBefore_ = input->desktopTiltRest();
    restSet_ = true;
    input->setDesktopTiltRest(desktopTiltRest);
  }
  showTutorial = false;
  restartRoutine(fill(), "fill");
  timeElapsed = 0;
  lastItemsDeleted = 0;
  if (Object* hand = handShake.get()) {
    Tween::killTweensOf(hand->transform());
    hand->transform().setLocalScale({0, 0, 1});
  }
}

void GameControllerMilkShake::Exit() {
  hideMinigame();
  // Gravity is shared by all 2D physics, so the last tilt must not outlive the minigame.
  Physics2D::setGravity(startGravity);
  stopAllRoutines();
  if (Input* input = Input::of(world()); input && restSet_) input->setDesktopTiltRest(restBefore_);
  restSet_ = false;
}

Routine GameControllerMilkShake::fill() {
  if (AudioSource* pour = pourSoda.get()) pour->play();
  if (Object* parent = liquidCloneParent.get())
    for (const auto& drop : parent->children()) drop->destroy();
  if (MilkShakeLimits* zone = limits.get()) zone->itemsDeleted = 0;
  isFilling = true;
  // The pour runs under the gravity found at creation; onUpdate leaves it alone while isFilling is
  // set.
  Physics2D::setGravity(startGravity);
  // With 2 spawn points, 125 rounds pour 250 drops, and 125 waits of 0.01 s add up to 1.25 s.
  for (int i = 0; i < DROPSPERPOINT; ++i) {
    Object* model = liquid.get();
    Object* parent = liquidCloneParent.get();
    if (model && parent)
      for (const auto& point : spawnPoint)
        if (Object* p = point.get()) {
          Vec3 at = p->transform().position();
          at.x += world().random().range(-spawnSpread, spawnSpread);
          instantiate(*model, at, 0, parent)->setActive(true);
        }
    co_await vb::wait(kPourStep);
  }
  isFilling = false;
  // Cleared after itemsDeleted went back to 0, so the old count can't start wait again.
  finished = false;
}

Routine GameControllerMilkShake::wait() {
  // The count stays above the limit until fill zeroes it; without this flag onUpdate would start
  // wait on every frame.
  finished = true;
  Log::info("milkshake: spilled " + std::to_string(limits ? limits->itemsDeleted : 0) + ", filling again");
  float length = 0;
  if (AudioSource* happy = pleasure.get()) {
    happy->play();
    length = happy->clipLength();
  }
  co_await vb::wait(length);
  startRoutine(fill(), "fill");
}

void GameControllerMilkShake::onUpdate() {
  MilkShakeLimits* zone = limits.get();
  if (!zone) return;
  // The test is for a change, not a rise, so the reset to 0 in fill restarts the clock too.
  if (zone->itemsDeleted != lastItemsDeleted || isFilling) {
    timeElapsed = 0;
  } else {
    timeElapsed += world().time().deltaTime;
    if (timeElapsed > kHintDelay && !showTutorial && !isFilling) {
      scaleHint(kHintScale);
      showTutorial = true;
    }
  }
  if (showTutorial && timeElapsed < kHintDelay) {
    scaleHint(0);
    showTutorial = false;
  }
  if (!isFilling)
    if (Input* input = Input::of(world())) {
      Vec3 a = input->acceleration();
      // Held upright, an acceleration of (0, -1) gives gravity (0, -10). With the device lying
      // flat, x and y are near 0 and the drops hardly fall.
      Physics2D::setGravity({kGravityPerG * a.x, kGravityPerG * a.y});
    }
  if (zone->itemsDeleted > zone->limitOfDeletedItems && !finished) startRoutine(wait(), "wait");
  lastItemsDeleted = zone->itemsDeleted;
}

void GameControllerMilkShake::scaleHint(float scale) {
  Object* hand = handShake.get();
  if (!hand) return;
  // A grow and a shrink running together would both write the scale.
  Tween::killTweensOf(hand->transform());
  Tween::scaleTo(hand->transform(), {scale, scale, 1}, kHintTime);
}

}  // namespace vb
