/*
 * Feeds a jelly with foods dragged to its mouth until it bursts and forms again. A touch goes
 * through touchBegan to itemTouched, touchMoved drags the food, and touchEnded sends it back or
 * starts shorteningFood, or fullJelly for the last food of a round; both lead on to
 * showRandomFood. An idle hint, handTutorial, runs beside this and restarts after a release. The
 * routines share foodIndexActive, and originalScales, foodSizes and startPositions_ run parallel
 * to foodItems, so onCreate must fill them before Init.
 */
#include "game/minigames/eaterball/game_controller_eater_ball.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/fixed_skeleton_utility_eye_constraint.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler.h"

namespace vb {

VB_REFLECT(GameControllerEaterBall) {
  r.field("foodItems", &GameControllerEaterBall::foodItems)
      .field("eaterCollider", &GameControllerEaterBall::eaterCollider)
      .field("tutorialHand", &GameControllerEaterBall::tutorialHand)
      .field("hand", &GameControllerEaterBall::hand)
      .field("fingerPosition", &GameControllerEaterBall::fingerPosition)
      .field("tutorialFood", &GameControllerEaterBall::tutorialFood)
      .field("jellyParticles", &GameControllerEaterBall::jellyParticles)
      .field("vertexA", &GameControllerEaterBall::vertexA)
      .field("vertexB", &GameControllerEaterBall::vertexB)
      .field("eaterBall", &GameControllerEaterBall::eaterBall)
      .field("secondAudio", &GameControllerEaterBall::secondAudio)
      .field("nam", &GameControllerEaterBall::nam)
      .field("inflate", &GameControllerEaterBall::inflate)
      .field("eatingClip", &GameControllerEaterBall::eatingClip)
      .field("explosionClip", &GameControllerEaterBall::explosionClip)
      .field("happy", &GameControllerEaterBall::happy)
      .field("breathing", &GameControllerEaterBall::breathing)
      .field("eatOnCancelTuto", &GameControllerEaterBall::eatOnCancelTuto)
      .field("topOfFood", &GameControllerEaterBall::topOfFood)
      .field("eyeConstraint", &GameControllerEaterBall::eyeConstraint)
      .field("endpos", &GameControllerEaterBall::endpos)
      .field("migajas", &GameControllerEaterBall::migajas)
      .method("itemTouched", &GameControllerEaterBall::itemTouched)
      .method("handExit", &GameControllerEaterBall::handExit)
      .method("showRandomFood", &GameControllerEaterBall::showRandomFood)
      .method("handTutorial", &GameControllerEaterBall::handTutorial)
      .method("wait", &GameControllerEaterBall::wait)
      .method("shorteningFood", &GameControllerEaterBall::shorteningFood)
      .method("fullJelly", &GameControllerEaterBall::fullJelly);
}

// The member routine `wait` hides vb::wait inside this class, so waits are written vb::wait.
namespace {
const char* kFoodTag = "Food";
constexpr Vec3 kEndposStart{0, 1.804f, 0};  // world units
constexpr Vec3 kEyesRest{0, 2, 0};          // world point the eyes look at with nothing held
constexpr Vec2 kHandStart{1.05f, -4.17f};   // world units
constexpr float kHandTopY = 0.5f;           // world units
constexpr float kEndposStep = 0.15f;        // world units the mouth point rises per food
constexpr float kGrowthPerRound = 0.5f;     // jelly scale gained over one round
constexpr float kReformScale = 0.5f;        // jelly scale after a burst
constexpr float kHeldGrowth = 0.2f;         // food scale added while held
constexpr float kFoodTweenTime = 0.2f;      // seconds
constexpr float kHintTime = 0.5f;           // seconds of each step of the hint
constexpr float kGrowTime = 0.5f;           // seconds the jelly takes to grow
constexpr float kBurstStep = 0.5f;          // seconds between the steps of a burst

Color hex(const char* text) { return Tools::hexToColor(text); }
Vec3 uniform(float s, float z) { return {s, s, z}; }
}  // namespace

void GameControllerEaterBall::onCreate() {
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerEaterBall::touchBegan);
    handler->touchMoved.add(this, &GameControllerEaterBall::touchMoved);
    handler->touchEnded.add(this, &GameControllerEaterBall::touchEnded);
    handler->SetActive(false);
  }
  // shorteningFood divides by this number, and a round needs at least one food to end.
  if (topOfFood < 1) {
    logError("topOfFood must be 1 or more, not " + std::to_string(topOfFood) + "; taking 1");
    topOfFood = 1;
  }
  if (SkeletonAnimation* jelly = eaterBall.get()) startJellyScale = jelly->transform().localScale();
  jellyParticlesSprteRenderer.clear();
  if (Object* parts = jellyParticles.get()) {
    for (const auto& child : parts->children()) {
      if (auto* sprite = child->getComponent<SpriteRenderer>())
        jellyParticlesSprteRenderer.push_back(sprite);
      else
        logWarning("fragment '" + child->name() + "' has no sprite");
    }
  }
  originalScales.clear();
  foodSizes.clear();
  startPositions_.clear();
  // A missing food still gets an entry in the three lists, so that one index fits them and
  // foodItems alike.
  for (const auto& item : foodItems) {
    Object* food = item.get();
    Vec3 scale = food ? food->transform().localScale() : Vec3{1, 1, 1};
    originalScales.push_back(scale.xy());
    startPositions_.push_back(food ? food->transform().position() : Vec3{});
    auto* sprite = food ? food->getComponent<SpriteRenderer>() : nullptr;
    if (!sprite || !sprite->sprite) logWarning("food " + std::to_string(foodSizes.size()) + " has no sprite to size");
    foodSizes.push_back(sprite && sprite->sprite ? sprite->sprite->size() : Vec2{});
  }
  if (foodItems.empty()) logError("no foodItems");
}

void GameControllerEaterBall::Init() {
  showMinigame();
  stopAllRoutines();  // a Restart while playing starts over instead of running two of each
  // Has to come before showRandomFood, which takes the food's present position and scale as the
  // ones to return to.
  putBack();
  isTouchingFood = false;
  followHand = false;
  // A restart in the middle of a burst finds this false, and showRandomFood would then show
  // nothing.
  canShowNewFood = true;
  fadeFragments(hex("#FFFFFF00"), 1);
  if (SkeletonAnimation* jelly = eaterBall.get()) jelly->transform().setLocalScale(startJellyScale);
  setJellyAnimation("idle", true);
  startRoutine(showRandomFood(), "showRandomFood");
  startRoutine(handTutorial(), "handTutorial");
  if (Object* end = endpos.get()) end->transform().setPosition(kEndposStart);
  foodEaten = 0;
}

void GameControllerEaterBall::Exit() {
  isTouchingFood = false;
  followHand = false;
  hideMinigame();
}

// Undoes whatever an interrupted visit left half done. Tweens are stopped before the values they
// drive are written, or they could overwrite them.
void GameControllerEaterBall::putBack() {
  for (std::size_t i = 0; i < foodItems.size() && i < startPositions_.size(); ++i) {
    Object* food = foodItems[i].get();
    if (!food) continue;
    Tween::killTweensOf(food->transform());
    food->setActive(false);
    Vec3 z = food->transform().localScale();
    food->transform().setLocalScale({originalScales[i].x, originalScales[i].y, z.z});
    food->transform().setPosition(startPositions_[i]);
  }
  if (Object* copies = tutorialFood.get()) {
    for (const auto& copy : copies->children()) {
      Tween::killTweensOf(copy->transform());
      copy->setActive(false);
    }
  }
  actualTutoFood.reset();
  if (Object* ghost = tutorialHand.get()) {
    Tween::killTweensOf(ghost->transform());
    ghost->setActive(false);
  }
  if (SpriteRenderer* sprite = hand.get()) {
    Tween::killTweensOf(*sprite);
    sprite->color = hex("#FFFFFF00");
  }
  if (Object* parts = jellyParticles.get()) {
    Tween::killTweensOf(parts->transform());
    // Scale 0 hides the fragments until fullJelly grows their parent to 1.
    parts->transform().setLocalScale({0, 0, 1});
  }
  for (SpriteRenderer* sprite : jellyParticlesSprteRenderer) Tween::killTweensOf(*sprite);
  if (SkeletonAnimation* jelly = eaterBall.get()) Tween::killTweensOf(jelly->transform());
  if (FixedSkeletonUtilityEyeConstraint* eyes = eyeConstraint.get()) {
    eyes->target.reset();
    eyes->targetPosition = kEyesRest;
  }
}

void GameControllerEaterBall::onUpdate() {
  if (!followHand) return;
  Object* copy = actualTutoFood.get();
  Object* finger = fingerPosition.get();
  if (copy && finger) copy->transform().setPosition(finger->transform().position());
}

Object* GameControllerEaterBall::foodOnShow() const {
  if (foodIndexActive < 0 || foodIndexActive >= static_cast<int>(foodItems.size())) return nullptr;
  return foodItems[static_cast<std::size_t>(foodIndexActive)].get();
}

// A food being swallowed stays active for the first 0.2 s of shorteningFood, so the routine is
// checked too.
bool GameControllerEaterBall::foodCanBeTaken() const {
  Object* food = foodOnShow();
  return food && food->activeInHierarchy() && !isRoutineRunning("shorteningFood");
}

// The tag decides whether a food was hit; itemTouched then takes the one on show, not the collider
// found here.
void GameControllerEaterBall::touchBegan(int, Vec2 point) {
  Collider* hit = Physics2D::overlapPoint(point);
  if (!hit || !hit->object().compareTag(kFoodTag)) return;
  itemTouched();
}

void GameControllerEaterBall::itemTouched() {
  if (!foodCanBeTaken()) return;
  Object* food = foodOnShow();
  Transform& t = food->transform();
  Tween::killTweensOf(t);
  // Growing from the recorded scale keeps repeated grabs from adding up: a scale of 1 goes to 1.2
  // on the second grab as on the first.
  Vec2 start = originalScales[static_cast<std::size_t>(foodIndexActive)];
  Tween::scaleTo(t, {start.x + kHeldGrowth, start.y + kHeldGrowth, t.localScale().z}, kFoodTweenTime);
  isTouchingFood = true;
  stopRoutine("handTutorial");
  restartRoutine(wait(), "wait");
  handExit();
  if (FixedSkeletonUtilityEyeConstraint* eyes = eyeConstraint.get()) eyes->target = Handle<Object>(food);
}

void GameControllerEaterBall::touchMoved(int, Vec2 point) {
  if (!isTouchingFood) return;
  Object* food = foodOnShow();
  if (!food) return;
  Vec2 half = foodSizes[static_cast<std::size_t>(foodIndexActive)] * 0.5f;
  float x = point.x, y = point.y;
  if (Object* a = vertexA.get(); a && vertexB) {
    Vec3 topLeft = a->transform().position();
    Vec3 bottomRight = vertexB->transform().position();
    // Keeps the food's edges inside the area by testing half its size around the finger: with the
    // right edge at 5 and half a width of 1, a finger at 4.5 gives 5 <= 5.5 and x becomes 4. When
    // both tests of an axis hold, the right or bottom edge wins.
    if (bottomRight.x <= x + half.x)
      x = bottomRight.x - half.x;
    else if (topLeft.x >= x - half.x)
      x = topLeft.x + half.x;
    if (bottomRight.y >= y - half.y)
      y = bottomRight.y + half.y;
    else if (topLeft.y <= y + half.y)
      y = topLeft.y - half.y;
  }
  food->transform().setPosition({x, y, 0});
}

void GameControllerEaterBall::touchEnded(int, Vec2 point) {
  // Releases during a burst are ignored, since canShowNewFood stays false until fullJelly has
  // formed the jelly again.
  if (!canShowNewFood || !isTouchingFood) return;
  BoxCollider2D* mouth = eaterCollider.get();
  stopRoutine("wait");
  if (AudioSource* voice = secondAudio.get()) voice->stop();
  isTouchingFood = false;
  // The finger's position counts, not the food's, which may have been held back at the area's
  // edge.
  if (mouth && mouth->containsPoint(point)) {
    ++foodEaten;
    // With topOfFood 3, foods one and two take the first branch and the third takes the second,
    // where fullJelly starts shorteningFood itself and the count begins again.
    if (foodEaten < topOfFood) {
      if (Object* end = endpos.get()) end->transform().translate({0, kEndposStep, 0});
      startRoutine(shorteningFood(), "shorteningFood");
    } else {
      startRoutine(fullJelly(), "fullJelly");
      foodEaten = 0;
    }
  } else {
    Log::info("touchEnded");
    if (Object* food = foodOnShow()) {
      Transform& t = food->transform();
      Tween::killTweensOf(t);
      Tween::moveTo(t, {originalPosition.x, originalPosition.y, 0}, kFoodTweenTime);
      Vec2 start = originalScales[static_cast<std::size_t>(foodIndexActive)];
      Tween::scaleTo(t, {start.x, start.y, t.localScale().z}, kFoodTweenTime);
    }
    setJellyAnimation("idle", true);
  }
  restartRoutine(handTutorial(), "handTutorial");
  if (FixedSkeletonUtilityEyeConstraint* eyes = eyeConstraint.get()) {
    eyes->target.reset();
    eyes->targetPosition = kEyesRest;
  }
}

void GameControllerEaterBall::handExit() {
  if (Object* ghost = tutorialHand.get()) Tween::scaleTo(ghost->transform(), {1.5f, 1.5f, 1}, kHintTime);
  if (SpriteRenderer* sprite = hand.get()) Tween::colorTo(*sprite, hex("#FFFFFF00"), kHintTime).ease(Ease::Linear);
  if (Object* copy = actualTutoFood.get()) {
    Transform& t = copy->transform();
    Tween::scaleTo(t, uniform(0, t.localScale().z), kHintTime);
    // While the copy is being carried it flies to the mouth as it shrinks; before that it shrinks
    // in place unless eatOnCancelTuto is set.
    if ((eatOnCancelTuto || followHand) && eaterCollider)
      Tween::moveTo(t, eaterCollider->transform().position(), kHintTime);
  }
  // Cleared after the test above has read it; left true, onUpdate would hold the copy at the
  // finger against the move.
  followHand = false;
}

void GameControllerEaterBall::playSound(const AudioClipRef& clip) {
  AudioSource* voice = secondAudio.get();
  if (!voice) return;
  voice->clip = clip;
  voice->play();
}

void GameControllerEaterBall::setJellyAnimation(const char* name, bool loop) {
  if (SkeletonAnimation* jelly = eaterBall.get()) jelly->setAnimation(0, name, loop);
}

void GameControllerEaterBall::fadeFragments(Color color, float seconds) {
  for (SpriteRenderer* sprite : jellyParticlesSprteRenderer) Tween::colorTo(*sprite, color, seconds);
}

Routine GameControllerEaterBall::showRandomFood() {
  if (canShowNewFood && !foodItems.empty()) {
    if (Object* previous = foodOnShow()) previous->setActive(false);
    foodIndexActive = world().random().rangeInt(0, static_cast<int>(foodItems.size()) - 1);
    if (Object* food = foodOnShow()) {
      Transform& t = food->transform();
      // Read before the scale is set to 0, because it is the size the tween grows to; a food must
      // therefore arrive here at full size.
      Vec3 scale = t.localScale();
      originalPosition = t.position().xy();
      food->setActive(true);
      t.setLocalScale({0, 0, scale.z});
      Tween::scaleTo(t, scale, kFoodTweenTime);
    }
  }
  co_await vb::wait(1);
}

// One pass of the hint takes 5 + 0.1 + 0.5 + 0.7 + 0.5 = 6.8 s and then starts the next under the
// same name, so stopRoutine("handTutorial") still finds it.
Routine GameControllerEaterBall::handTutorial() {
  co_await vb::wait(5);
  Object* copies = tutorialFood.get();
  // The copies under tutorialFood must stand in the order of foodItems, as the same index picks
  // both.
  actualTutoFood = Handle<Object>(copies ? copies->child(static_cast<std::size_t>(foodIndexActive)) : nullptr);
  if (Object* copy = actualTutoFood.get()) {
    copy->setActive(false);
    if (Object* food = foodOnShow()) {
      copy->transform().setPosition(food->transform().position());
      // handExit shrinks the copy to 0, so its scale is taken afresh from the food.
      copy->transform().setLocalScale(food->transform().localScale());
    }
  }
  co_await vb::wait(0.1f);
  if (Object* copy = actualTutoFood.get()) {
    if (auto* sprite = copy->getComponent<SpriteRenderer>()) sprite->color = hex("#FFFFFF80");
    copy->setActive(true);
  }
  if (Object* ghost = tutorialHand.get()) {
    Transform& t = ghost->transform();
    t.setPosition({kHandStart.x, kHandStart.y, t.position().z});
    if (SpriteRenderer* sprite = hand.get()) sprite->color = hex("#FFFFFF00");
    ghost->setActive(true);
    Tween::scaleTo(t, {1, 1, 1}, kHintTime);
  }
  if (SpriteRenderer* sprite = hand.get()) Tween::colorTo(*sprite, hex("#FFFFFFFF"), kHintTime).ease(Ease::Linear);
  co_await vb::wait(kHintTime);
  followHand = true;
  if (Object* ghost = tutorialHand.get()) Tween::moveYTo(ghost->transform(), kHandTopY, kHintTime);
  co_await vb::wait(0.7f);
  handExit();
  co_await vb::wait(kHintTime);
  startRoutine(handTutorial(), "handTutorial");
}

// Plays the jelly's waiting while a food is held. With a happy clip of 1.5 s, breathing starts at
// 2 s and the second open mouth at 4 s; without a clip its length counts as 0. touchEnded stops
// the routine, or these would still come after the release.
Routine GameControllerEaterBall::wait() {
  playSound(happy);
  setJellyAnimation("open-mouth", true);
  co_await vb::wait((happy ? happy->length() : 0) + 0.5f);
  playSound(breathing);
  co_await vb::wait(2);
  setJellyAnimation("open-mouth-2", true);
}

Routine GameControllerEaterBall::shorteningFood() {
  // Kept locally because foodIndexActive may change during the wait below.
  const int index = foodIndexActive;
  setJellyAnimation("eating", true);
  if (ParticleSystem* crumbs = migajas.get()) crumbs->play();
  if (eatingClip) playAudioClip(eatingClip);
  if (AudioSource* chomp = nam.get()) chomp->play();
  if (Object* food = foodOnShow()) {
    Transform& t = food->transform();
    Tween::scaleTo(t, uniform(0, t.localScale().z), kFoodTweenTime);
    if (Object* end = endpos.get()) Tween::moveTo(t, end->transform().position(), kFoodTweenTime);
  }
  co_await vb::wait(kFoodTweenTime);
  if (Object* food =
          index < static_cast<int>(foodItems.size()) ? foodItems[static_cast<std::size_t>(index)].get() : nullptr) {
    // Full scale and old place are restored while the food is hidden, ready for showRandomFood to
    // read.
    food->setActive(false);
    Transform& t = food->transform();
    Vec2 start = originalScales[static_cast<std::size_t>(index)];
    t.setLocalScale({start.x, start.y, t.localScale().z});
    t.setPosition({originalPosition.x, originalPosition.y, t.position().z});
  }
  co_await vb::wait(0.3f);
  if (AudioSource* grow = inflate.get()) grow->play();
  if (SkeletonAnimation* jelly = eaterBall.get()) {
    Transform& t = jelly->transform();
    // With topOfFood 5 a food adds 0.5 / 5 = 0.1, so a round adds 0.5. Both axes are set from x.
    Tween::scaleTo(t, uniform(t.localScale().x + kGrowthPerRound / static_cast<float>(topOfFood), t.localScale().z),
                   kGrowTime);
  }
  // Brings the routine's waits to 0.2 + 0.3 + 1.34576 = 1.84576 s, a sum that fullJelly's first
  // wait depends on.
  co_await vb::wait(1.34576f);
  setJellyAnimation("idle", true);
  startRoutine(showRandomFood(), "showRandomFood");
}

Routine GameControllerEaterBall::fullJelly() {
  // Makes the showRandomFood that shorteningFood starts at its end show nothing, so no food
  // appears during the burst.
  canShowNewFood = false;
  startRoutine(shorteningFood(), "shorteningFood");
  // This is 0.1 s longer than the waits in shorteningFood, so its closing idle comes before the
  // explosion and does not replace it.
  co_await vb::wait(1.94576f);
  setJellyAnimation("explosion", false);
  co_await vb::wait(kBurstStep);
  if (Object* parts = jellyParticles.get()) Tween::scaleTo(parts->transform(), 1, kFoodTweenTime);
  fadeFragments(hex("#FFFFFFFF"), kFoodTweenTime);
  if (explosionClip) playAudioClip(explosionClip);
  co_await vb::wait(kBurstStep);
  if (SkeletonAnimation* jelly = eaterBall.get()) {
    Transform& t = jelly->transform();
    // The jelly vanishes and grows back to 0.5; the 0.5 gained over the next round then takes it
    // to 1 before it bursts.
    t.setLocalScale(uniform(0, t.localScale().z));
    setJellyAnimation("idle", true);
    Tween::scaleTo(t, uniform(kReformScale, t.localScale().z), 1);
  }
  fadeFragments(hex("#FFFFFF00"), 1);
  co_await vb::wait(1);
  if (Object* parts = jellyParticles.get()) parts->transform().setLocalScale({0, 0, 1});
  if (Object* end = endpos.get()) end->transform().setPosition(kEndposStart);
  // Must be true before showRandomFood starts, which would otherwise show nothing and leave the
  // game without a food.
  canShowNewFood = true;
  startRoutine(showRandomFood(), "showRandomFood");
}

}  // namespace vb
