/*
 * Runs a catching game in rounds that begin in playAgain and end in hurt. While isPlaying is set,
 * onUpdate rolls once a second for a toy, and Spawn copies a template and throws it; the toy then
 * reports back through goal or hurt. A catch raises the score and puts the toy in itemOnHands,
 * until a timed resetPugAnimation lets it go. Touches move the pug and put off the hint hand. Init
 * relies on onCreate having run, since playAgain returns the pug to the position stored there.
 */
#include "game/minigames/catchingpug/game_controller_catching_pug.h"

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/body2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/senoidal_animation.h"
#include "game/helpers/tools.h"
#include "game/input/on_off_button.h"
#include "game/input/touch_handler.h"
#include "game/minigames/catchingpug/pug_item.h"
#include "game/minigames/catchingpug/spawn_objects.h"

namespace vb {

VB_REFLECT(GameControllerCatchingPug) {
  r.field("lives", &GameControllerCatchingPug::lives)
      .field("items", &GameControllerCatchingPug::items)
      .field("pug", &GameControllerCatchingPug::pug)
      .field("text", &GameControllerCatchingPug::text)
      .field("gameOverText", &GameControllerCatchingPug::gameOverText)
      .field("itemsParent", &GameControllerCatchingPug::itemsParent)
      .field("gameOver", &GameControllerCatchingPug::gameOver)
      .field("vertexA", &GameControllerCatchingPug::vertexA)
      .field("vertexB", &GameControllerCatchingPug::vertexB)
      .field("pugCatchArea", &GameControllerCatchingPug::pugCatchArea)
      .field("fade", &GameControllerCatchingPug::fade)
      .field("handTutorial", &GameControllerCatchingPug::handTutorial)
      .method("playAgain", &GameControllerCatchingPug::playAgain)
      .method("hurt", &GameControllerCatchingPug::hurt)
      .method("resetPugAnimation", &GameControllerCatchingPug::resetPugAnimation)
      .method("Spawn", &GameControllerCatchingPug::Spawn)
      .method("destroyActualItem", &GameControllerCatchingPug::destroyActualItem)
      .method("hideGameOver", &GameControllerCatchingPug::hideGameOver)
      .method("startTutorial", &GameControllerCatchingPug::startTutorial);
}

namespace {
constexpr float kRollInterval = 1;     // seconds between spawn rolls
constexpr int kMissesBeforeToy = 2;    // more missed rolls than this bring a toy
constexpr int kPointsPerStep = 5;      // every this many points the spawn chance rises by one
constexpr float kSpawnPause = 0.5f;    // seconds the Spawn sequence lasts
constexpr float kShowTime = 0.75f;     // seconds the pug shows a caught toy
constexpr float kPanelTime = 1;        // seconds the game-over panel and its shade take to come
constexpr float kHintHideTime = 0.5f;  // seconds the hint hand takes to shrink away
constexpr float kHintDelay = 2.5f;     // seconds after the last touch before the hint
constexpr float kHintScale = 0.5f;     // the hint hand's scale on show
constexpr float kHintShowTime = 0.5f;  // seconds it takes to grow
constexpr float kHideDelay = 0.1f;     // seconds before playAgain hides the panel

Color hex(const char* text) { return Tools::hexToColor(text); }
}  // namespace

void GameControllerCatchingPug::onCreate() {
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerCatchingPug::touchBegan);
    handler->touchMoved.add(this, &GameControllerCatchingPug::touchMoved);
    handler->touchEnded.add(this, &GameControllerCatchingPug::touchEnded);
    handler->SetActive(false);
  }
  // Taken once, at creation: playAgain returns the pug to this spot, and a later reading would
  // store wherever the last touch left it.
  if (SkeletonAnimation* dog = require(pug, "pug")) pugStartPosition = dog->transform().position();
  require(itemsParent, "itemsParent");
  require(vertexA, "vertexA");
  require(vertexB, "vertexB");
  require(pugCatchArea, "pugCatchArea");
  if (items.empty()) logError("needs at least one toy in 'items'");
  if (lives.size() < static_cast<std::size_t>(kHearts))
    logWarning("has " + std::to_string(lives.size()) + " hearts in 'lives'; the game still ends at the third loss");
}

void GameControllerCatchingPug::Init() {
  showMinigame();
  if (Object* panel = gameOver.get()) panel->setActive(false);
  if (SenoidalAnimation* hand = handTutorial.get()) hand->transform().setLocalScale({0, 0, 1});
  if (SpriteRenderer* shade = fade.get()) {
    Tween::killTweensOf(*shade);
    shade->color = hex("#00000000");
  }
  playAgain();
}

void GameControllerCatchingPug::Exit() {
  hideMinigame();
  removeToys();
  stopAllRoutines();
}

// Empties itemOnHands as well, so that a later goal or resetPugAnimation does not start shrinking
// a toy that is already on its way out.
void GameControllerCatchingPug::removeToys() {
  if (Object* holder = itemsParent.get())
    for (const auto& toy : holder->children()) toy->destroy();
  itemOnHands.reset();
}

void GameControllerCatchingPug::movePug(Vec2 point) {
  if (!isPlaying || !vertexA || !vertexB || !pug) return;
  // A point outside the two vertices is ignored, not clamped: with vertexA at x -2 and vertexB at
  // 2, a finger at 2.5 leaves the pug where it last was. vertexA must be the left one, or no point
  // passes.
  if (point.x < vertexA->transform().position().x || point.x > vertexB->transform().position().x) return;
  Transform& t = pug->transform();
  Vec3 p = t.position();
  t.setPosition({point.x, p.y, p.z});
}

void GameControllerCatchingPug::hideHint() {
  if (SenoidalAnimation* hand = handTutorial.get()) {
    Transform& t = hand->transform();
    Tween::killTweensOf(t);
    Tween::scaleTo(t, Vec3{0, 0, t.localScale().z}, kHintHideTime);
  }
  // A routine still in its wait would otherwise grow the hand back while the child is playing.
  stopRoutine("startTutorial");
}

void GameControllerCatchingPug::touchBegan(int, Vec2 point) {
  movePug(point);
  hideHint();
}

void GameControllerCatchingPug::touchMoved(int, Vec2 point) { movePug(point); }

// Restarting makes the 2.5 s count from the latest lift; a second routine beside the first would
// let the earlier wait bring the hand too soon.
void GameControllerCatchingPug::touchEnded(int, Vec2) { restartRoutine(startTutorial(), "startTutorial"); }

void GameControllerCatchingPug::onUpdate() {
  if (!isPlaying) return;
  timeElapsed += world().time().deltaTime;
  if (timeElapsed < kRollInterval) return;
  timeElapsed = 0;
  // At a chance of 20, draws from 1 to 20 bring a toy and draws from 21 to 100 miss.
  if (world().random().rangeInt(1, 100) > minValueToSpawn)
    ++failSpawn;
  else
    startRoutine(Spawn(), "Spawn");
  // A lucky roll does not clear failSpawn, so the misses need not be in a row: miss, toy, miss,
  // miss forces a toy on that last roll. One roll starts at most one Spawn, since a hit finds
  // failSpawn at 2 or less.
  if (failSpawn > kMissesBeforeToy) {
    startRoutine(Spawn(), "Spawn");
    failSpawn = 0;
  }
}

Routine GameControllerCatchingPug::Spawn() {
  if (!items.empty() && vertexA && vertexB) {
    PugItem* model =
        items[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(items.size()) - 1))].get();
    if (model) {
      float x = world().random().range(vertexA->transform().position().x, vertexB->transform().position().x);
      Object* copy =
          SpawnObjects::Spawn(&model->object(), Vec3{x, vertexA->transform().position().y, 0}, itemsParent.get());
      if (PugItem* toy = copy ? copy->getComponent<PugItem>() : nullptr) toy->onSpawn();
    }
  }
  co_await wait(kSpawnPause);
}

void GameControllerCatchingPug::showPoints() {
  if (TextRenderer* score = text.get()) score->text = "Points: " + std::to_string(points);
}

void GameControllerCatchingPug::goal(PugItem* item) {
  ++points;
  // Every fifth point adds one percent: 5 points give 21, and 280 points reach the top of 76.
  if (points % kPointsPerStep == 0 && minValueToSpawn < kTopSpawnChance) ++minValueToSpawn;
  showPoints();
  Log::info(logPrefix() + "caught a toy, points " + std::to_string(points));
  // A toy still held is let go before its handle is overwritten; afterwards nothing here would
  // release it and it would keep following the catch point.
  if (PugItem* held = itemOnHands.get()) held->removeAnimation();
  itemOnHands = Handle<PugItem>(item);
  if (item) {
    // A static body with a trigger collider no longer bounces, which leaves PugItem::onUpdate free
    // to place the toy at followTransform.
    if (Body2D* body = item->myRigidbody.get()) body->setType(BodyType::Static);
    if (CircleCollider2D* collider = item->myCollider.get()) collider->setTrigger(true);
    item->followTransform = pugCatchArea;
    item->isInGoal = true;
    item->object().setTag("Untagged");
  }
  if (SkeletonAnimation* dog = pug.get()) dog->setAnimation(0, "catched", false);
  startRoutine(destroyActualItem(), "destroyActualItem");
}

Routine GameControllerCatchingPug::destroyActualItem() {
  co_await wait(kShowTime);
  resetPugAnimation();
}

// Reached from the timer after a catch and from a toy entering a "CarrierItem" zone. The name
// check keeps an idle loop that is already running from starting over.
void GameControllerCatchingPug::resetPugAnimation() {
  if (SkeletonAnimation* dog = pug.get(); dog && dog->currentAnimation(0) != "idle") dog->setAnimation(0, "idle", true);
  if (PugItem* held = itemOnHands.get()) held->removeAnimation();
}

// heartIndex both picks the heart to tap and counts the losses: the first loss taps lives[0] and
// makes it 1, the third taps lives[2], makes it 3 and ends the game. With too few hearts in lives
// the count still goes on.
void GameControllerCatchingPug::hurt() {
  // Two toys lost in one step on the last heart: the second finds the game over already.
  if (!isPlaying) return;
  if (heartIndex < lives.size())
    if (OnOffButton* heart = lives[heartIndex].get()) heart->tap();
  ++heartIndex;
  Log::info(logPrefix() + "lost heart " + std::to_string(heartIndex));
  if (heartIndex < kHearts) return;
  isPlaying = false;
  Log::info(logPrefix() + "game over, points " + std::to_string(points));
  removeToys();
  if (TextRenderer* final = gameOverText.get()) final->text = "Points: \n" + std::to_string(points);
  if (Object* panel = gameOver.get()) {
    Transform& t = panel->transform();
    panel->setActive(true);
    Tween::killTweensOf(t);
    t.setLocalScale(Vec3{0, 0, t.localScale().z});
    Tween::scaleTo(t, Vec3{1, 1, t.localScale().z}, kPanelTime);
  }
  if (SpriteRenderer* shade = fade.get()) Tween::colorTo(*shade, hex("#00000080"), kPanelTime);
  // startTutorial tests isPlaying only before its wait, so a hint already waiting has to be
  // stopped here.
  hideHint();
}

void GameControllerCatchingPug::playAgain() {
  Log::info(logPrefix() + "new game");
  restartRoutine(hideGameOver(), "hideGameOver");
  points = 0;
  isPlaying = true;
  // The same tap that loses a heart in hurt brings it back here, so hearts that are not lost must
  // be left alone.
  for (const auto& life : lives)
    if (OnOffButton* heart = life.get(); heart && heart->isIn) heart->tap();
  heartIndex = 0;
  failSpawn = 0;
  minValueToSpawn = kStartSpawnChance;
  showPoints();
  if (SkeletonAnimation* dog = pug.get()) dog->transform().setPosition(pugStartPosition);
  if (SenoidalAnimation* hand = handTutorial.get()) hand->transform().setLocalScale({0, 0, 1});
  restartRoutine(startTutorial(), "startTutorial");
}

Routine GameControllerCatchingPug::hideGameOver() {
  co_await wait(kHideDelay);
  if (Object* panel = gameOver.get()) panel->setActive(false);
  if (SpriteRenderer* shade = fade.get()) {
    // A new game started within a second of the panel's arrival finds the shade still darkening;
    // the tween would carry on after the colour is cleared.
    Tween::killTweensOf(*shade);
    shade->color = hex("#00000000");
  }
}

Routine GameControllerCatchingPug::startTutorial() {
  if (!isPlaying) co_return;
  co_await wait(kHintDelay);
  if (SenoidalAnimation* hand = handTutorial.get()) {
    Transform& t = hand->transform();
    Tween::killTweensOf(t);
    hand->progress = 0;
    Tween::scaleTo(t, Vec3{kHintScale, kHintScale, t.localScale().z}, kHintShowTime);
  }
}

}  // namespace vb
