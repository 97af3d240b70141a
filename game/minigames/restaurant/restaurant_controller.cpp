/*
 * Runs the restaurant's main stage, its stage changes, the serving of dishes and the touches of
 * the bath. onCreate records start poses, Init opens a visit and Exit undoes it from whatever
 * point it had reached. While canTouch holds, ontouchBegan picks a rule by the tag of the object
 * hit; a tapped dish goes through serveDish to deliverItem, which ends in selectStage(STAGE_MAIN)
 * and so opens the gate again. selectStage switches stages and clears the shared stacking state.
 * Timed steps are routines held by name, so a restart replaces the one already running.
 */
#include "game/minigames/restaurant/restaurant_controller.h"

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_field.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "game/helpers/animate_game_object.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler.h"
#include "game/minigames/restaurant/name_id.h"
#include "game/minigames/restaurant/unicorn_bath.h"
#include "game/shell/game_ui.h"

namespace vb {

// Each string is the name by which scene data sets a field or a by-name call finds a method, as
// Init does with "enableTouch". A member can be renamed while its string stays; changing the
// string breaks whatever uses the old one.
VB_REFLECT(RestaurantController) {
  r.field("stages", &RestaurantController::stages)
      .field("levers", &RestaurantController::levers)
      .field("leverPositions", &RestaurantController::leverPositions)
      .field("flavors", &RestaurantController::flavors)
      .field("iceCreamPositions", &RestaurantController::iceCreamPositions)
      .field("leverSprites", &RestaurantController::leverSprites)
      .field("details", &RestaurantController::details)
      .field("ingredients", &RestaurantController::ingredients)
      .field("sodaButtons", &RestaurantController::sodaButtons)
      .field("liquid", &RestaurantController::liquid)
      .field("bread", &RestaurantController::bread)
      .field("hamburger", &RestaurantController::hamburger)
      .field("glass", &RestaurantController::glass)
      .field("plate", &RestaurantController::plate)
      .field("pan", &RestaurantController::pan)
      .field("hamburgerTop", &RestaurantController::hamburgerTop)
      .field("honey", &RestaurantController::honey)
      .field("soda", &RestaurantController::soda)
      .field("boxCollider2DGlasses", &RestaurantController::boxCollider2DGlasses)
      .field("menuItems", &RestaurantController::menuItems)
      .field("menuItemsParent", &RestaurantController::menuItemsParent)
      .field("originPointNext", &RestaurantController::originPointNext)
      .field("originPointBack", &RestaurantController::originPointBack)
      .field("buttons", &RestaurantController::buttons)
      .field("clothes", &RestaurantController::clothes)
      .field("backgroundSquare", &RestaurantController::backgroundSquare)
      .field("unicorn", &RestaurantController::unicorn)
      .field("hand", &RestaurantController::hand)
      .field("handPositions", &RestaurantController::handPositions)
      .field("phoneCase", &RestaurantController::phoneCase)
      .field("panCake", &RestaurantController::panCake)
      .field("audioSourceButton", &RestaurantController::audioSourceButton)
      .field("secondAudioSource", &RestaurantController::secondAudioSource)
      .field("iceCreamSquash", &RestaurantController::iceCreamSquash)
      .field("fillSodaSound", &RestaurantController::fillSodaSound)
      .field("catDrinking", &RestaurantController::catDrinking)
      .field("hamburgerWhoosh", &RestaurantController::hamburgerWhoosh)
      .field("panCakeWhoosh", &RestaurantController::panCakeWhoosh)
      .field("happyUnicorn", &RestaurantController::happyUnicorn)
      .field("bite", &RestaurantController::bite)
      .field("buttonArrowsSound", &RestaurantController::buttonArrowsSound)
      .field("audioClipButter", &RestaurantController::audioClipButter)
      .field("audioClipUnicornFull", &RestaurantController::audioClipUnicornFull)
      .field("audioClipLever", &RestaurantController::audioClipLever)
      .field("unicornBath", &RestaurantController::unicornBath)
      .field("spongeSound", &RestaurantController::spongeSound)
      .field("waterDrop", &RestaurantController::waterDrop)
      .field("dryerSound", &RestaurantController::dryerSound)
      .method("selectStage", &RestaurantController::selectStage)
      .method("moveNext", &RestaurantController::moveNext)
      .method("moveBack", &RestaurantController::moveBack)
      .method("handTutorial", &RestaurantController::handTutorial)
      .method("enableTouch", &RestaurantController::enableTouch)
      .method("showHandTutorial", &RestaurantController::showHandTutorial)
      .method("touchDelay", &RestaurantController::touchDelay)
      .method("leverButtonAnimation", &RestaurantController::leverButtonAnimation)
      .method("sodaButtonAnimation", &RestaurantController::sodaButtonAnimation)
      .method("ingredientsAnimation", &RestaurantController::ingredientsAnimation)
      .method("deliverItem", &RestaurantController::deliverItem)
      .method("changeSprite", &RestaurantController::changeSprite)
      .method("fill", &RestaurantController::fill)
      .method("finishDetails", &RestaurantController::finishDetails)
      .method("finishHamburger", &RestaurantController::finishHamburger)
      .method("finishPancake", &RestaurantController::finishPancake);
}

namespace {
constexpr float kTouchRelease = 0.5f;  // seconds after Init
constexpr float kCarouselMove = 0.1f;  // seconds
constexpr float kHintWait = 4;         // seconds
constexpr float kServeFlight = 0.5f;   // seconds
constexpr float kMouthAbove = 2;       // world units above the unicorn's origin
// Tags of the four finished dishes. A new dish needs a tag here, a test in ontouchBegan and a
// branch in deliverItem.
const char* kIceCreamTag = "itemIceCream";
const char* kPancakeTag = "itemPanCake";
const char* kHamburgerTag = "itemHamburger";
const char* kSodaTag = "soda";
}  // namespace

// Not a modulo: any negative index gives the last item. The start value -1 depends on this, as the
// first moveNext asks for -1 - 1 = -2 and gets 4, while the first moveBack asks for -1 + 1 = 0.
int RestaurantController::wrapItem(int index) {
  if (index < 0) return NUMBER_OF_ITEMS - 1;
  if (index >= NUMBER_OF_ITEMS) return 0;
  return index;
}

// The poses read here are the scene's own, and Exit and putBack return to them. The size checks
// only log, so later code must test its bounds itself, as stage and handSpot do.
void RestaurantController::onCreate() {
  positionCount = -1;
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &RestaurantController::ontouchBegan);
    handler->touchMoved.add(this, &RestaurantController::ontouchMoved);
    handler->touchEnded.add(this, &RestaurantController::ontouchEnded);
    handler->SetActive(false);
  }
  canTouch = true;
  positionCounter = -1;
  if (Object* g = require(glass, "glass")) {
    originSoda = g->transform().position().xy();
    glassStartScale_ = g->transform().localScale();
  }
  if (Object* b = require(bread, "bread")) originIcream = b->transform().position().xy();
  colors = {Tools::hexToColor("3499DBFF"), Tools::hexToColor("61E99AFF"), Tools::hexToColor("FF7879FF")};

  leverSpriteStarts_.clear();
  for (const auto& lever : levers) {
    auto* sprite = lever ? lever->getComponentInChildren<SpriteRenderer>(true) : nullptr;
    // A lever without a sprite still gets an entry, because putBack pairs this list with levers by
    // index.
    leverSpriteStarts_.push_back(sprite ? sprite->transform().localPosition() : Vec3{});
  }
  if (Object* p = require(pan, "pan")) panStartAngles_ = p->transform().localEulerAngles();

  if (stages.size() != 7) logError("needs 7 stages, has " + std::to_string(stages.size()));
  if (static_cast<int>(menuItems.size()) != NUMBER_OF_ITEMS)
    logError("needs " + std::to_string(NUMBER_OF_ITEMS) + " menuItems, has " + std::to_string(menuItems.size()));
  if (leverPositions.size() < levers.size() || flavors.size() < levers.size())
    logError("needs a leverPositions and a flavors entry per lever");
  if (iceCreamPositions.size() != 3) logError("needs 3 iceCreamPositions");
  if (leverSprites.size() != 2) logError("needs 2 leverSprites");
  if (handPositions.size() < 6) logError("needs 6 handPositions");
  require(hamburger, "hamburger");
  require(plate, "plate");
  require(hamburgerTop, "hamburgerTop");
  require(honey, "honey");
  require(soda, "soda");
  require(boxCollider2DGlasses, "boxCollider2DGlasses");
  require(menuItemsParent, "menuItemsParent");
  require(originPointNext, "originPointNext");
  require(originPointBack, "originPointBack");
  require(unicorn, "unicorn");
  require(hand, "hand");
}

// Also serves as Restart, so it can't assume that Exit ran: old routines are stopped before
// selectStage starts anything, and pieces an unfinished visit may have hidden are shown again. The
// hint's wait starts last, because selectStage stops that routine.
void RestaurantController::Init() {
  layer = 0;
  canMove = true;
  itemCounter = 0;
  nextPosition = 0;
  showMinigame();
  stopAllRoutines();  // a Restart while playing starts over instead of running two of each
  selectStage(STAGE_MAIN);
  cancelInvoke("enableTouch");
  invoke("enableTouch", kTouchRelease);
  if (BoxCollider2D* c = boxCollider2DGlasses.get()) c->setEnabled(false);
  positionCounter = -1;
  // The hub's frame is kept in the field, so that Exit shows again the same one hidden here.
  if (!phoneCase)
    if (GameUI* screen = sharedScreen()) phoneCase = screen->phoneCase;
  setActive(phoneCase, false);
  setUnicornAnimation("idle", true);
  setActive(actualIndredient, true);
  setActive(buttons, true);
  setActive(clothes, true);
  setActive(hamburgerTop, true);
  // A visit left while a dish waited switched the unicorn off; the dress-up needs it.
  setUnicornCollider(true);
  showHand(false);
  if (Object* spot = handSpot(0)) putHand(spot->transform().position());
  restartRoutine(showHandTutorial(), "showHandTutorial");
}

// May come with a dish half made, in flight or being eaten. For the pieces that stay, the tween is
// ended first and the pose set after it, since a live tween would move the piece away again.
void RestaurantController::Exit() {
  // The carousel lands where it was going, so its items stay in their places.
  if (carouselMove_.isActive()) carouselMove_.kill(true);
  // deliverItem normally returns the glass to its station, but it may be cut short below, so that
  // is done here too.
  if (Object* g = glass.get(); g && stage(STAGE_SODA)) g->setParent(stage(STAGE_SODA));
  hideMinigame();
  setActive(phoneCase, true);
  glassMove_.kill();
  if (Object* g = glass.get()) {
    g->transform().setPosition({originSoda.x, originSoda.y, g->transform().position().z});
    g->transform().setLocalScale(glassStartScale_);
    pauseIdle(g);
  }
  stopAllRoutines();
  // A served soda is the scene's own glass, which must survive for the next visit.
  if (Object* dish = finalItem.get(); dish && dish != glass.get()) dish->destroy();
  finalItem.reset();
  showHand(false);
  setActive(panCake, true);
  if (Object* stack = hamburger.get())
    for (const auto& child : stack->children()) child->destroy();
  breadMove_.kill();
  if (Object* b = bread.get()) {
    b->transform().setPosition({originIcream.x, originIcream.y, b->transform().position().z});
    for (std::size_t i = 3; i < b->childCount(); ++i) b->child(i)->destroy();
  }
  if (Object* cone = iceCream.get()) cone->destroy();
  iceCream.reset();
  if (Object* p = plate.get())
    for (const auto& child : p->children()) child->destroy();
  for (const auto& topping : details) setActive(topping, true);
  putBack();
}

void RestaurantController::putBack() {
  for (std::size_t i = 0; i < levers.size(); ++i) {
    Object* lever = levers[i].get();
    if (!lever) continue;
    Tween::killTweensOf(lever->transform());
    // A pulse killed midway can leave any size in between, so the scale is set outright. It
    // becomes 1 in x and y, not a recorded value: a lever placed in the scene at another size
    // would come back as 1.
    lever->transform().setLocalScale({1, 1, lever->transform().localScale().z});
    if (auto* sprite = lever->getComponentInChildren<SpriteRenderer>(true)) {
      if (!leverSprites.empty()) sprite->sprite = leverSprites[0];
      if (i < leverSpriteStarts_.size()) sprite->transform().setLocalPosition(leverSpriteStarts_[i]);
    }
  }
  auto rest = [](const std::vector<Handle<Object>>& list) {
    for (const auto& item : list)
      if (Object* o = item.get()) {
        Tween::killTweensOf(o->transform());
        o->transform().setLocalScale({1, 1, o->transform().localScale().z});
      }
  };
  rest(sodaButtons);
  rest(ingredients);
  if (Object* p = pan.get()) {
    Tween::killTweensOf(p->transform());
    p->transform().setLocalEulerAngles(panStartAngles_);
  }
}

// Null both for a number outside the list and for an empty entry, so callers have one test to
// make.
Object* RestaurantController::stage(int index) const {
  if (index < 0 || index >= static_cast<int>(stages.size())) return nullptr;
  return stages[static_cast<std::size_t>(index)].get();
}

Object* RestaurantController::handSpot(int index) const {
  if (index < 0 || index >= static_cast<int>(handPositions.size())) return nullptr;
  return handPositions[static_cast<std::size_t>(index)].get();
}

void RestaurantController::setActive(const Handle<Object>& o, bool on) {
  if (Object* p = o.get()) p->setActive(on);
}

void RestaurantController::setUnicornCollider(bool on) {
  if (SkeletonAnimation* u = unicorn.get())
    if (auto* c = u->object().getComponent<BoxCollider2D>()) c->setEnabled(on);
}

void RestaurantController::setUnicornAnimation(const char* name, bool loop) {
  if (SkeletonAnimation* u = unicorn.get()) u->setAnimation(0, name, loop);
}

void RestaurantController::showHand(bool on) {
  if (SkeletonAnimation* h = hand.get()) h->object().setActive(on);
}

void RestaurantController::putHand(Vec3 at) {
  if (SkeletonAnimation* h = hand.get()) {
    Transform& t = h->transform();
    t.setPosition({at.x, at.y, t.position().z});
  }
}

// With no target, such as a handSpot index past the list, the hand stays where it was.
void RestaurantController::putHandOn(const Object* target) {
  if (target) putHand(target->transform().position());
}

void RestaurantController::pauseIdle(Object* o) {
  if (!o) return;
  if (auto* idle = o->getComponent<AnimateGameObject>()) idle->Pause();
}

// playInit can only be raised here: passing false leaves the flag as it is and does not clear it.
void RestaurantController::playIdle(Object* o, bool playInit) {
  if (!o) return;
  if (auto* idle = o->getComponent<AnimateGameObject>()) {
    if (playInit) idle->playInit = true;
    idle->Play();
  }
}

// All digits in the name are joined: "Lever2" is 2, but a copy called "Lever2 (1)" is 21 and is
// refused when count is 5. Valid ids run from 0 to count - 1, and a count of 0 turns the upper
// check off. After false, id may hold the rejected number, so callers must not use it.
bool RestaurantController::idOf(const Object& o, const char* what, int count, int& id) const {
  if (!idFromName(o.name(), id)) {
    logError(std::string(what) + " '" + o.name() + "' has no id in its name");
    return false;
  }
  if (count > 0 && id >= count) {
    logError(std::string(what) + " '" + o.name() + "' has id " + std::to_string(id) + ", beyond the last (" +
             std::to_string(count - 1) + ")");
    return false;
  }
  return true;
}

// A bad number is refused before anything changes, so the present stage stays up. itemCounter is
// not among the values cleared here; Init and deliverItem zero it. The hint is stopped as well, so
// a caller that wants it must start it after this call.
void RestaurantController::selectStage(int stageID) {
  if (stageID < 0 || stageID >= static_cast<int>(stages.size())) {
    logError("no stage " + std::to_string(stageID));
    return;
  }
  canTouch = true;
  nextPosition = 0;
  layer = 0;
  positionCounter = -1;
  showHand(false);
  stopRoutine("showHandTutorial");
  pauseIdle(glass.get());
  if (stageID != STAGE_MAIN && stageID != STAGE_ICECREAM_DETAILS)
    if (AudioSource* click = audioSourceButton.get()) click->play();
  for (const auto& s : stages) setActive(s, false);
  setActive(backgroundSquare, stageID != STAGE_MAIN);
  switch (stageID) {
    case STAGE_ICECREAM_MACHINE:
      for (const auto& topping : details)
        if (Object* t = topping.get())
          if (auto* c = t->getComponent<BoxCollider2D>()) c->setEnabled(true);
      if (Object* b = bread.get())
        if (auto* c = b->getComponent<BoxCollider2D>()) c->setEnabled(false);
      restartRoutine(leverButtonAnimation(), "leverButtonAnimation");
      if (!levers.empty())
        putHandOn(
            levers[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(levers.size()) - 1))].get());
      restartRoutine(showHandTutorial(), "showHandTutorial");
      break;
    case STAGE_HAMBURGER:
      putHandOn(handSpot(0));
      // touchDelay closes the gate that was opened above, so no ingredient can be taken in the
      // first second.
      restartRoutine(touchDelay(), "touchDelay");
      restartRoutine(ingredientsAnimation(), "ingredientsAnimation");
      restartRoutine(showHandTutorial(), "showHandTutorial");
      break;
    case STAGE_SODA:
      putHandOn(handSpot(1));
      restartRoutine(sodaButtonAnimation(), "sodaButtonAnimation");
      break;
    case STAGE_PANCAKE:
      putHandOn(handSpot(4));
      restartRoutine(showHandTutorial(), "showHandTutorial");
      break;
    case STAGE_BATH:
      if (UnicornBath* bath = unicornBath.get())
        bath->initBath();
      else
        logError("needs 'unicornBath' set in the scene");
      break;
    default:
      break;
  }
  // Comes last, so that the stage appears with its hand, routines and colliders already prepared.
  setActive(stages[static_cast<std::size_t>(stageID)], true);
}

void RestaurantController::handTutorial() { restartRoutine(showHandTutorial(), "showHandTutorial"); }

// A missing source still gives the clip's own length, so a caller that waits for the sound keeps
// its timing. A missing clip gives 0 and leaves the source as it was.
float RestaurantController::playSecondAudioClip(const AudioClipRef& clip) {
  AudioSource* source = secondAudioSource.get();
  if (!source || !clip) return clip ? clip->length() : 0;
  source->clip = clip;
  source->play();
  return source->clipLength();
}

// --- touches ---

void RestaurantController::ontouchBegan(int, Vec2 point) {
  Collider* hit = Physics2D::overlapPoint(point);
  touchOn = hit;
  if (hit && canTouch) {
    Object& o = hit->object();
    if (o.compareTag("lever"))
      touchLever(o);
    else if (o.compareTag("detail"))
      touchDetail(o);
    else if (o.compareTag("hamburger"))
      touchIngredient(o);
    else if (o.compareTag("sodaBtn"))
      touchSodaButton(o);
    else if (o.compareTag("pancake"))
      touchPancake(o);
    else if (o.compareTag("honey") && itemCounter > 0) {
      // Honey counts only with at least one pancake placed; before that the tap matches none of
      // the later tests. The gate closes at once, so a second tap can't restart finishPancake.
      canTouch = false;
      restartRoutine(finishPancake(), "finishPancake");
    } else if (o.compareTag(kIceCreamTag) || o.compareTag(kPancakeTag) || o.compareTag(kHamburgerTag) ||
               o.compareTag(kSodaTag))
      serveDish(o);
  }
  // The bath goes by its own flags, so it gets the touch even while canTouch is false or no
  // collider was hit.
  bathTouchBegan(point);
}

// Closes the gate for the whole serving; selectStage, called near the end of deliverItem, opens it
// again. The glass is drunk without a flight and is not destroyed, while the other dishes fly to
// the mouth first.
void RestaurantController::serveDish(Object& dish) {
  canTouch = false;
  showHand(false);
  finalItem = &dish;
  stopRoutine("showHandTutorial");
  if (dish.compareTag(kSodaTag)) {
    restartRoutine(deliverItem(), "deliverItem");
    return;
  }
  if (dish.compareTag(kPancakeTag)) {
    if (auto* own = dish.getComponent<SpriteRenderer>()) own->setEnabled(false);
    if (auto* idle = dish.getComponent<AnimateGameObject>()) idle->playInit = true;
  }
  pauseIdle(&dish);
  playClip(hamburgerWhoosh);
  // A unicorn at y -1 gives a mouth at y 1. The dish keeps its own z, so the flight does not
  // change its depth.
  Vec3 mouth = unicorn ? unicorn->transform().position() + Vec3{0, kMouthAbove, 0} : Vec3{};
  mouth.z = dish.transform().position().z;
  // Handles instead of raw pointers, because the controller or the dish may be gone when the tween
  // ends.
  Handle<RestaurantController> self(this);
  Handle<Object> served(&dish);
  Tween::moveTo(dish.transform(), mouth, kServeFlight).onComplete([self, served] {
    RestaurantController* me = self.get();
    // The routine must start before the dish is destroyed, as it takes the tag through finalItem.
    // If the restaurant has been hidden meanwhile, there is no reaction and the dish is just
    // removed.
    if (me && me->object().activeInHierarchy()) me->restartRoutine(me->deliverItem(), "deliverItem");
    if (Object* d = served.get()) d->destroy();
  });
}

// Plays the reaction as a chain of timed steps and then readies the main stage. How much went into
// the dish comes from itemCounter, which still holds the station's count.
Routine RestaurantController::deliverItem() {
  // The tag decides; read now, while the dish still exists.
  const std::string dish = finalItem ? finalItem->tag() : "";
  auto served = [&](const char* reaction) { Log::info("Restaurant: " + dish + " served, unicorn " + reaction); };
  if (dish == kIceCreamTag || dish == kPancakeTag) {
    setUnicornAnimation("eating", false);
    playClip(bite);
    co_await wait(1);
    // Three pancakes leave the unicorn happy and four make it full. Ice cream shares the branch
    // but is not counted, so it always ends happy.
    if (dish == kPancakeTag && itemCounter > 3) {
      setUnicornAnimation("full", false);
      served("full");
    } else {
      playClip(happyUnicorn);
      setUnicornAnimation("happy", false);
      served("happy");
    }
    co_await wait(1);
    setUnicornAnimation("idle", true);
    co_await wait(1);
    // Zeroed only after the test above; without this the next stack would start from the count of
    // this one.
    if (dish == kPancakeTag) itemCounter = 0;
    selectStage(STAGE_MAIN);
    setActive(clothes, true);
    setActive(buttons, true);
    setUnicornCollider(true);
    putHandOn(handSpot(0));
    restartRoutine(showHandTutorial(), "showHandTutorial");
  } else if (dish == kHamburgerTag) {
    playClip(bite);
    setUnicornAnimation("eating", false);
    co_await wait(1);
    // Five ingredients still please the unicorn, six fill it up. The full reaction holds for 1.1 +
    // 1 = 2.1 seconds, the happy one for 1.
    if (itemCounter > 5) {
      playClip(audioClipUnicornFull);
      setUnicornAnimation("full", false);
      served("full");
      co_await wait(1.1f);
      co_await wait(1);
    } else {
      playClip(happyUnicorn);
      setUnicornAnimation("happy", false);
      served("happy");
      co_await wait(1);
    }
    setUnicornAnimation("idle", true);
    co_await wait(1);
    selectStage(STAGE_MAIN);
    itemCounter = 0;
    putHandOn(handSpot(0));
    restartRoutine(showHandTutorial(), "showHandTutorial");
    setActive(hamburgerTop, true);
    setActive(clothes, true);
    setActive(buttons, true);
    setUnicornCollider(true);
  } else if (dish == kSodaTag) {
    // This pointer is used only before the first wait. Afterwards the glass is fetched again from
    // its handle, since an object may be destroyed while the routine is suspended.
    Object* g = glass.get();
    pauseIdle(g);
    if (g) Tween::scaleTo(g->transform(), {1, 1, g->transform().localScale().z}, 0.1f);
    setUnicornAnimation("drinking", false);
    playClip(catDrinking);
    if (Animator* fountain = soda.get()) fountain->play("unfilled-animation");
    co_await wait(1.4f);
    playClip(happyUnicorn);
    setUnicornAnimation("happy", false);
    served("happy");
    if (Animator* fountain = soda.get()) fountain->play("idle");
    co_await wait(1);
    setUnicornAnimation("idle", true);
    selectStage(STAGE_MAIN);
    if (BoxCollider2D* c = boxCollider2DGlasses.get()) c->setEnabled(false);
    setActive(clothes, true);
    setActive(buttons, true);
    if (Object* back = glass.get(); back && stage(STAGE_SODA)) {
      back->setParent(stage(STAGE_SODA));
      // Set after the change of parent and in world space, so the glass ends at its start spot
      // wherever the new parent stands.
      back->transform().setPosition({originSoda.x, originSoda.y, back->transform().position().z});
    }
    setUnicornCollider(true);
  }
}

// --- the bath's tools ---

bool RestaurantController::bathIsOpen() const {
  // bathTouchBegan, ontouchMoved and ontouchEnded test this first, which is why they use
  // unicornBath without a null check of their own.
  UnicornBath* bath = unicornBath.get();
  return bath && bath->object().activeInHierarchy();
}

namespace {
// Keeps the object's z, so dragging a tool does not change its depth.
void placeAt(Object* o, Vec2 point) {
  if (!o) return;
  Transform& t = o->transform();
  t.setPosition({point.x, point.y, t.position().z});
}
void play(const Handle<AudioSource>& source) {
  if (AudioSource* s = source.get()) s->play();
}
void stop(const Handle<AudioSource>& source) {
  if (AudioSource* s = source.get()) s->stop();
}
}  // namespace

// Picks the tool by the bath's flags: the sponge while neither water nor dryer is on, otherwise
// the hose or the dryer. isActive marks a drag under way; ontouchMoved and ontouchEnded do nothing
// without it, so a touch refused here moves no tool later.
void RestaurantController::bathTouchBegan(Vec2 point) {
  if (!bathIsOpen()) return;
  UnicornBath& bath = *unicornBath;
  if (bath.cantouch && !bath.waterActive && !bath.dryerActive) {
    bath.stopRoutine("tutorial");
    setActive(bath.tutorialHand, false);
    play(spongeSound);
    placeAt(bath.sponje.get(), point);
    bath.isActive = true;
  }
  if (bath.waterActive) {
    bath.isActive = true;
    // After a release the hose glides back for 1.5 seconds. Grabbing it within that time must end
    // the glide, or it would pull the hose from under the finger.
    if (Object* hose = bath.hose.get()) Tween::killTweensOf(hose->transform());
    setActive(bath.waterParticles, true);
    play(waterDrop);
    placeAt(bath.hose.get(), point);
  }
  if (bath.dryerActive) {
    bath.isActive = true;
    setActive(bath.windParticles, true);
    play(dryerSound);
    placeAt(bath.dryer.get(), point);
  }
}

void RestaurantController::ontouchMoved(int, Vec2 point) {
  if (!bathIsOpen() || !unicornBath->isActive) return;
  UnicornBath& bath = *unicornBath;
  if (bath.waterActive)
    placeAt(bath.hose.get(), point);
  else if (bath.dryerActive)
    placeAt(bath.dryer.get(), point);
  else
    placeAt(bath.sponje.get(), point);
}

void RestaurantController::ontouchEnded(int, Vec2 point) {
  if (!bathIsOpen() || !unicornBath->isActive) return;
  UnicornBath& bath = *unicornBath;
  bath.isActive = false;
  setActive(bath.windParticles, false);
  setActive(bath.waterParticles, false);
  if (Object* hose = bath.hose.get()) {
    placeAt(hose, point);
    Tween::moveTo(hose->transform(), bath.originalPosition, 1.5f);
  }
  // A tool is put away when a touch with the following one ends: the sponge after a hose touch,
  // the hose after a dryer touch.
  if (bath.waterActive) setActive(bath.sponje, false);
  if (bath.dryerActive) setActive(bath.hose, false);
  stop(spongeSound);
  stop(dryerSound);
  stop(waterDrop);
}

// --- the stage menu's carousel ---

void RestaurantController::moveNext() {
  // A press while the carousel moves is dropped whole: recording its direction
  // would make the next press skip its step and put the items out of place.
  if (!canMove) return;
  isNext = true;
  showHand(false);
  stopRoutine("showHandTutorial");
  playClip(buttonArrowsSound);
  int p = wrapItem(positionCount);
  // isBack means that the last move went the other way. The item which that move carried to the
  // right end is then the one to bring over, so positionCount stays; otherwise it steps down. From
  // the start value, two presses give 4 and then 3.
  if (!isBack) {
    p = wrapItem(positionCount - 1);
    positionCount = p;
  }
  // The row shifts right, so p and its lower neighbour are hidden during the move and the upper
  // neighbour appears on arrival. On the first press p is 4: items 4 and 3 are hidden and 0
  // appears.
  Beforeposition = wrapItem(p - 1);
  firstPosition = wrapItem(p + 1);
  if (static_cast<int>(menuItems.size()) == NUMBER_OF_ITEMS) {
    setActive(menuItems[static_cast<std::size_t>(p)], false);
    setActive(menuItems[static_cast<std::size_t>(Beforeposition)], false);
  }
  if (Object* row = menuItemsParent.get()) {
    // Set only when there is a row to move, because it is the tween's end, through
    // carouselArrived, that opens the arrows again.
    canMove = false;
    Handle<RestaurantController> self(this);
    carouselMove_ = Tween::moveBy(row->transform(), {SPACE_BETWEN_ITEMS, 0, 0}, kCarouselMove).onComplete([self] {
      if (RestaurantController* me = self.get()) me->carouselArrived(me->originPointBack.get());
    });
  }
  isBack = false;
}

// The mirror of moveNext. After a right step that left positionCount at 4, the first left step
// keeps 4, hides 4 and 0 and later shows 3; the one after it goes on to wrapItem(5) = 0.
void RestaurantController::moveBack() {
  if (!canMove) return;
  isBack = true;
  showHand(false);
  stopRoutine("showHandTutorial");
  playClip(buttonArrowsSound);
  int p = wrapItem(positionCount);
  if (!isNext) {
    p = wrapItem(positionCount + 1);
    positionCount = p;
  }
  Beforeposition = wrapItem(p + 1);
  firstPosition = wrapItem(p - 1);
  if (static_cast<int>(menuItems.size()) == NUMBER_OF_ITEMS) {
    setActive(menuItems[static_cast<std::size_t>(p)], false);
    setActive(menuItems[static_cast<std::size_t>(Beforeposition)], false);
  }
  if (Object* row = menuItemsParent.get()) {
    canMove = false;
    Handle<RestaurantController> self(this);
    carouselMove_ = Tween::moveBy(row->transform(), {-SPACE_BETWEN_ITEMS, 0, 0}, kCarouselMove).onComplete([self] {
      if (RestaurantController* me = self.get()) me->carouselArrived(me->originPointNext.get());
    });
  }
  isNext = false;
}

// Runs when the tween ends, also when Exit forces that end. The item changes ends only now, since
// as a child of the row it would have been carried along by the move.
void RestaurantController::carouselArrived(Object* entry) {
  canMove = true;
  if (static_cast<int>(menuItems.size()) != NUMBER_OF_ITEMS) return;
  setActive(menuItems[static_cast<std::size_t>(firstPosition)], true);
  // The item that left one end comes back at the other: on the left after a step right.
  if (Object* item = menuItems[static_cast<std::size_t>(wrapItem(positionCount))].get(); item && entry) {
    Vec3 at = entry->transform().position();
    item->transform().setPosition({at.x, at.y, item->transform().position().z});
  }
  // Keeps the hint from starting while the restaurant is hidden.
  if (object().activeInHierarchy()) restartRoutine(showHandTutorial(), "showHandTutorial");
}

// --- routines of the main stage ---

Routine RestaurantController::showHandTutorial() {
  // The hand appears where putHand last left it, so callers place it before or during this wait. A
  // restart begins the four seconds again.
  co_await wait(kHintWait);
  showHand(true);
  if (SkeletonAnimation* h = hand.get()) h->setAnimation(0, "touch-animation", true);
}

// Stopping this routine during its wait leaves canTouch false; the next selectStage opens the gate
// again.
Routine RestaurantController::touchDelay() {
  canTouch = false;
  co_await wait(1);
  canTouch = true;
}

}  // namespace vb
