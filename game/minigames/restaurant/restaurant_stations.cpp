// The kitchen stations of the restaurant: the touch rules of the ice-cream
// machine, the toppings, the hamburger, the soda fountain and the pancake pan,
// and the routines that finish each dish and carry it to the main stage.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/sequence.h"
#include "game/helpers/animate_game_object.h"
#include "game/minigames/restaurant/restaurant_controller.h"

namespace vb {

namespace {
constexpr float kLeverLeg = 0.2f;         // seconds of each half of a lever's or soda button's pulse
constexpr float kIngredientLeg = 0.3f;    // seconds of each half of an ingredient's pulse
constexpr float kPulseScale = 1.2f;       // scale at the top of a pulse
constexpr float kLeverDrop = 0.8f;        // world units the pulled lever goes down
constexpr float kSlide = 0.3f;            // seconds the cone slides under a lever
constexpr float kScoopTime = 0.5f;        // seconds of a scoop's growth and fall
constexpr float kScoopScale = 1.2f;       // a scoop's scale on the cone
constexpr int kScoopOrder = 7;            // drawing order of the first scoop
constexpr float kToppingFlight = 0.75f;   // seconds
constexpr float kToppingAbove = 2.5f;     // world units above the ice cream
constexpr float kBigToppingAbove = 2.0f;  // topping 0, lower and smaller
constexpr float kBigToppingScale = 0.5f;
constexpr int kToppingOrder = 9;
constexpr float kBunFirst = 0.4f;   // world units of a bottom bun put first
constexpr float kPiece = 0.17f;     // world units of any other piece
constexpr float kTopPiece = 0.25f;  // more for the closing piece
constexpr int kBottomBunId = 1;
constexpr int kClosingId = 5;
constexpr float kIngredientFlight = 0.4f;                               // seconds
constexpr float kLidLeft = 0.4f, kLidAbove = 0.9f, kLidFlight = 0.75f;  // the top bun of a full hamburger
constexpr float kPancakeStep = 0.3f;                                    // world units per pancake
constexpr float kPancakeFlight = 0.7f;                                  // seconds
constexpr float kFlipLeg = 0.2f;                                        // seconds of each leg of a pancake's flip
constexpr float kPanTilt = -40;                                         // degrees about x of the pan at rest
constexpr float kHoneyBelow = 0.18f;                                    // world units under the next pancake height
constexpr int kPancakesPerPlate = 6;
constexpr Vec2 kDishSpot{0, -5};         // where a dish waits on the main stage
constexpr Vec2 kToppingsSpot{0, -1.5f};  // the ice cream on the toppings table
constexpr Vec2 kGlassSpot{-1, -3};       // the filled glass on the main stage
constexpr float kDishMove = 0.1f;        // seconds
const char* kOverPhone = "OverPhone";

// Takes x and y from the spot and z from the object itself, so a move between stages leaves its
// depth as it was.
Vec3 at(Vec2 p, const Transform& keepZ) { return {p.x, p.y, keepZ.position().z}; }

// Without a sorting layer the renderers stay on the one they have, and just their order within it
// changes.
void setOrder(Object& o, int order, const char* sortingLayer = nullptr) {
  for (auto* r : o.getComponentsInChildren<SpriteRenderer>(true)) {
    r->sortingOrder = order;
    if (sortingLayer) r->sortingLayer = sortingLayer;
  }
}

// A null object or one without a BoxCollider2D is passed over, so callers can hand in the result
// of a handle or of child() unchecked.
void setCollider(Object* o, bool on) {
  if (o)
    if (auto* c = o->getComponent<BoxCollider2D>()) c->setEnabled(on);
}

// Turns an object's canned idle motion off for good (a copy that must hold still).
void stopIdle(Object& o) {
  if (auto* idle = o.getComponent<AnimateGameObject>()) {
    idle->tweener.kill();
    idle->setEnabled(false);
  }
}
}  // namespace

// Grows to `up` and shrinks back to 1 in x and y, taking two legs in all. It ends at 1 whatever
// the scale was before, so it suits objects whose resting scale is 1; z is left alone.
void RestaurantController::pulse(Object& o, float up, float leg) {
  Transform& t = o.transform();
  float z = t.localScale().z;
  Sequence::create().append(Tween::scaleTo(t, {up, up, z}, leg)).append(Tween::scaleTo(t, {1, 1, z}, leg));
}

// --- ice-cream machine ---

void RestaurantController::touchLever(Object& lever) {
  int id = 0;
  // The id later indexes both leverPositions and flavors, so the shorter list sets the limit;
  // scoopUnderLever relies on this when it uses leverID without a range check.
  const int ids = static_cast<int>(std::min(leverPositions.size(), flavors.size()));
  if (!idOf(lever, "lever", ids, id) || !leverPositions[static_cast<std::size_t>(id)] || !bread) return;
  // positionCounter is the index of the latest scoop's place, so a lever is ignored once no place
  // follows it.
  if (positionCounter + 1 >= static_cast<int>(iceCreamPositions.size())) return;
  // Touches stay off through the slide and the fall, 0.3 + 0.5 = 0.8 seconds, until scoopLanded
  // turns them on or moves on to the toppings.
  canTouch = false;
  stopRoutine("showHandTutorial");
  positionCounter += 1;
  leverID = id;
  leverSpriteRenderer = lever.getComponentInChildren<SpriteRenderer>(true);
  restartRoutine(changeSprite(), "changeSprite");
  playClip(audioClipLever);
  const float x = leverPositions[static_cast<std::size_t>(id)]->transform().position().x;
  // The tween may outlive the controller, so its callback holds a handle and does nothing if the
  // controller is gone. The other callbacks here follow the same pattern.
  Handle<RestaurantController> self(this);
  breadMove_ = Tween::moveXTo(bread->transform(), x, kSlide).onComplete([self] {
    if (RestaurantController* me = self.get()) me->scoopUnderLever();
  });
}

// Second step of a lever touch, run when the cone has arrived under the lever. The scoop becomes a
// child of the cone, so it moves with the cone and is copied with it in toToppings.
void RestaurantController::scoopUnderLever() {
  Object* cone = bread.get();
  Object* spot = leverPositions[static_cast<std::size_t>(leverID)].get();
  Object* flavor = flavors[static_cast<std::size_t>(leverID)].get();
  if (!cone || !spot || !flavor) {
    logError("lever " + std::to_string(leverID) + " has no scoop to make");
    // No fall is started on this path, so scoopLanded will not run and touches have to be given
    // back here.
    canTouch = true;
    return;
  }
  Object* scoop = instantiate(*flavor, spot->transform().position(), 0, cone);
  scoop->setActive(true);
  // Each scoop is drawn over the one before: the place at index 0 gets order 7, index 2 gets order
  // 9.
  setOrder(*scoop, positionCounter + kScoopOrder);
  Transform& t = scoop->transform();
  Tween::scaleTo(t, {kScoopScale, kScoopScale, t.localScale().z}, kScoopTime);
  playClip(iceCreamSquash);
  showHand(false);
  // The check for an empty list comes first because the upper bound of the random index would
  // otherwise be -1.
  if (!levers.empty())
    putHandOn(
        levers[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(levers.size()) - 1))].get());
  restartRoutine(showHandTutorial(), "showHandTutorial");
  Object* place = iceCreamPositions[static_cast<std::size_t>(positionCounter)].get();
  // With no place object the scoop's target is its own position; the tween still runs its time and
  // scoopLanded is still reached.
  Vec3 target = place ? place->transform().position() : t.position();
  target.z = t.position().z;
  Handle<RestaurantController> self(this);
  Tween::moveTo(t, target, kScoopTime).onComplete([self] {
    if (RestaurantController* me = self.get()) me->scoopLanded();
  });
}

void RestaurantController::scoopLanded() {
  // Places are indexed from 0, so 2 means the third scoop has landed and the cone is full.
  // canTouch is left false on that branch.
  if (positionCounter == 2)
    toToppings();
  else
    canTouch = true;
}

// Leaves the machine for the toppings table. A copy of the full cone goes there and becomes
// iceCream, the one touchDetail decorates, while the original stays at the machine and is emptied
// for the next customer's scoops.
void RestaurantController::toToppings() {
  showHand(false);
  stopRoutine("showHandTutorial");
  stopRoutine("leverButtonAnimation");
  // Stopping the routine can leave a lever part-way through a pulse, so each one is brought back
  // to scale 1.
  for (const auto& lever : levers)
    if (Object* l = lever.get()) Tween::scaleTo(l->transform(), {1, 1, l->transform().localScale().z}, kLeverLeg);
  selectStage(STAGE_ICECREAM_DETAILS);
  if (!details.empty())
    putHandOn(
        details[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(details.size()) - 1))].get());
  restartRoutine(showHandTutorial(), "showHandTutorial");
  Object* cone = bread.get();
  if (!cone) return;
  Object* copy = instantiate(*cone, cone->transform().position(), 0, stage(STAGE_ICECREAM_DETAILS));
  iceCream = copy;
  setCollider(copy, true);
  Tween::moveTo(copy->transform(), at(kToppingsSpot, copy->transform()), kDishMove);
  breadMove_ = Tween::moveXTo(cone->transform(), 0, kDishMove);
  // This has to follow the copy, or the copy would have no scoops. Children 0 to 2 belong to the
  // cone and stay; the scoops were added after them.
  for (std::size_t i = 3; i < cone->childCount(); ++i) cone->child(i)->destroy();
}

// Shows the lever pulled for 0.2 seconds. That is shorter than the 0.3 second slide, so the lever
// is up again before touches can come back and a second pull cannot begin from the lowered
// position.
Routine RestaurantController::changeSprite() {
  canTouch = false;
  // In the lever's own space: the lever may be pulsing, and a world move would not come back to the same place.
  if (SpriteRenderer* r = leverSpriteRenderer.get()) {
    if (leverSprites.size() > 1) r->sprite = leverSprites[1];
    r->transform().setLocalPosition(r->transform().localPosition() - Vec3{0, kLeverDrop, 0});
  }
  co_await wait(0.2f);
  // The renderer is fetched again from its handle because it may have been destroyed during the
  // wait. The same offset is added back, so the lever returns to its starting place.
  if (SpriteRenderer* r = leverSpriteRenderer.get()) {
    if (!leverSprites.empty()) r->sprite = leverSprites[0];
    r->transform().setLocalPosition(r->transform().localPosition() + Vec3{0, kLeverDrop, 0});
  }
}

// Runs until it is stopped. A pulse takes 0.4 seconds but the next lever starts after 0.2, so one
// grows while the previous one shrinks, like a wave. An empty handle still uses up its turn.
Routine RestaurantController::leverButtonAnimation() {
  for (;;) {
    for (const auto& lever : levers) {
      if (Object* l = lever.get()) pulse(*l, kPulseScale, kLeverLeg);
      co_await wait(kLeverLeg);
    }
    // Besides the rest between waves, this keeps the endless loop yielding when there are no
    // levers.
    co_await wait(2);
  }
}

// --- toppings ---

void RestaurantController::touchDetail(Object& topping) {
  // The topping that flies to the ice cream is a copy parented to the cone. The touched one is
  // only hidden, and remembered in actualDetail so that finishDetails can show it on the table
  // again.
  Object* cone = iceCream.get();
  int id = 0;
  if (!cone || !idOf(topping, "topping", 0, id)) return;
  canTouch = false;
  actualDetail = &topping;
  showHand(false);
  Object* copy = instantiate(topping, topping.transform().position(), topping.transform().rotationZ(), cone);
  stopIdle(*copy);
  // The copy is now part of the dish and must not take touches as a topping would.
  setCollider(copy, false);
  if (auto* sprite = copy->getComponent<SpriteRenderer>()) {
    sprite->sortingLayer = kOverPhone;
    sprite->sortingOrder = kToppingOrder;
  }
  topping.setActive(false);
  idOf(*copy, "topping", 0, detailID);
  Transform& t = copy->transform();
  const float z = t.localScale().z;
  Tween::scaleTo(t, {1, 1, z}, 0.1f);
  playClip(hamburgerWhoosh);
  // Heights are measured from the cone's position. With the cone at its table spot, y -1.5,
  // topping 0 lands at 0.5 and at half size, the others at 1.0 and full size.
  const Vec3 top = cone->transform().position();
  Handle<RestaurantController> self(this);
  auto finish = [self] {
    if (RestaurantController* me = self.get()) me->restartRoutine(me->finishDetails(), "finishDetails");
  };
  if (detailID != 0) {
    Tween::moveTo(t, {top.x, top.y + kToppingAbove, t.position().z}, kToppingFlight).onComplete(finish);
    Tween::scaleTo(t, {1, 1, z}, 1);
  } else {
    Tween::moveTo(t, {top.x, top.y + kBigToppingAbove, t.position().z}, kToppingFlight).onComplete(finish);
    Tween::scaleTo(t, {kBigToppingScale, kBigToppingScale, z}, 1);
  }
  // One topping per ice cream.
  for (const auto& other : details) setCollider(other.get(), false);
}

Routine RestaurantController::finishDetails() {
  // The flight takes 0.75 seconds, so the stage changes 1.5 seconds after the touch, when the 1
  // second scaling is over too.
  co_await wait(0.75f);
  setUnicornCollider(false);
  Object* cone = iceCream.get();
  if (cone) cone->setTag("itemIceCream");
  selectStage(STAGE_MAIN);
  setActive(actualDetail, true);
  setActive(buttons, false);
  setActive(clothes, false);
  if (Object* main = stage(STAGE_MAIN)) setActive(main->child(3), false);
  if (cone) {
    // The cone itself goes to the main stage, not a copy, so it has to change parent or it would
    // stay on the toppings stage.
    cone->setParent(stage(STAGE_MAIN));
    Handle<RestaurantController> self(this);
    Handle<Object> dish(cone);
    Tween::moveTo(cone->transform(), at(kDishSpot, cone->transform()), kDishMove).onComplete([self, dish] {
      if (RestaurantController* me = self.get()) me->playIdle(dish.get(), false);
    });
  }
  finalItem = cone;
  putHandOn(handSpot(5));
  restartRoutine(showHandTutorial(), "showHandTutorial");
}

// --- hamburger ---

void RestaurantController::stopIngredientsAnimation() {
  // The routine goes first so it starts no new pulse. Pulses already begun run on their own, so
  // they are killed before the scale is set, or they would overwrite it.
  stopRoutine("ingredientsAnimation");
  for (const auto& item : ingredients)
    if (Object* o = item.get()) {
      Tween::killTweensOf(o->transform());
      o->transform().setLocalScale({1, 1, o->transform().localScale().z});
    }
}

// Sends a copy of the ingredient onto the stack. layer and nextPosition carry the drawing order
// and height from one piece to the next, and ingredientLanded decides whether the hamburger is
// done.
void RestaurantController::touchIngredient(Object& ingredient) {
  Object* stack = hamburger.get();
  int id = 0;
  if (!stack || !idOf(ingredient, "ingredient", 0, id)) return;
  canTouch = false;
  showHand(false);
  // Must come before the copy is made, so the ingredient is at scale 1 and not caught in the
  // middle of a pulse.
  stopIngredientsAnimation();
  stopRoutine("showHandTutorial");
  // Shows the previously used ingredient again before remembering this one, so at most the latest
  // choice is missing from the table.
  setActive(actualIndredient, true);
  actualIndredient = &ingredient;
  Object* copy = instantiate(ingredient, ingredient.transform().position(), 0, stack);
  hamburgerID = id;
  layer += 1;
  // Starting from 0, a bottom bun put first lands at 0.4, a next piece at 0.57, and a closing
  // piece after that at 0.57 + 0.17 + 0.25 = 0.99 above the stack's position.
  nextPosition += (id == kBottomBunId && itemCounter == 0) ? kBunFirst : kPiece;
  if (id == kClosingId) nextPosition += kTopPiece;
  setOrder(*copy, layer + 9);
  ingredient.setActive(false);
  playClip(hamburgerWhoosh);
  const Vec3 base = stack->transform().position();
  Handle<RestaurantController> self(this);
  Tween::moveTo(copy->transform(), {base.x, base.y + nextPosition, copy->transform().position().z}, kIngredientFlight)
      .ease(Ease::Linear)
      .onComplete([self, id] {
        if (RestaurantController* me = self.get()) me->ingredientLanded(id);
      });
}

// A hamburger ends in two ways: the piece count reaches NUMBER_OF_INGREDIENTS, which adds the lid
// from hamburgerTop, or the closing piece lands earlier and needs no lid. Otherwise touches and
// the hints resume.
void RestaurantController::ingredientLanded(int id) {
  itemCounter += 1;
  restartRoutine(ingredientsAnimation(), "ingredientsAnimation");
  if (itemCounter == NUMBER_OF_INGREDIENTS) {
    stopIngredientsAnimation();
    stopRoutine("showHandTutorial");
    Object* stack = hamburger.get();
    if (Object* lid = hamburgerTop.get(); lid && stack) {
      Object* copy = instantiate(*lid, lid->transform().position(), 0, stack);
      // The last piece was drawn at layer + 9, so this puts the lid over it.
      setOrder(*copy, layer + 10);
      lid->setActive(false);
      const Vec3 base = stack->transform().position();
      Tween::moveTo(copy->transform(),
                    {base.x - kLidLeft, base.y + nextPosition + kLidAbove, copy->transform().position().z}, kLidFlight);
    }
    restartRoutine(finishHamburger(), "finishHamburger");
    return;
  }
  canTouch = true;
  // The hand points at the first ingredient still visible, which skips the one just used since it
  // is hidden.
  for (const auto& item : ingredients)
    if (Object* o = item.get(); o && o->activeInHierarchy()) {
      putHandOn(o);
      break;
    }
  restartRoutine(showHandTutorial(), "showHandTutorial");
  // Undoes what was resumed just above: no more pieces may be added while the dish is being
  // finished.
  if (id == kClosingId) {
    stopRoutine("showHandTutorial");
    stopIngredientsAnimation();
    canTouch = false;
    restartRoutine(finishHamburger(), "finishHamburger");
  }
}

// The wait at the top delays the first wave and also keeps the loop yielding when the list is
// empty. Pulses overlap as the levers' do.
Routine RestaurantController::ingredientsAnimation() {
  for (;;) {
    co_await wait(1);
    for (const auto& item : ingredients) {
      if (Object* o = item.get()) pulse(*o, kPulseScale, kIngredientLeg);
      co_await wait(kIngredientLeg);
    }
  }
}

Routine RestaurantController::finishHamburger() {
  co_await wait(0.5f);
  setUnicornCollider(false);
  Object* stack = hamburger.get();
  if (!stack) co_return;
  // The lid of a full hamburger may still be on its way: the dish shows it in place.
  for (const auto& piece : stack->children()) Tween::killTweensOf(piece->transform(), true);
  // The dish on the main stage is a copy; the stack stays on its own stage and is emptied at the
  // end.
  Object* copy = instantiate(*stack, stack->transform().position(), 0, stage(STAGE_MAIN));
  finalHamburger = copy;
  playIdle(copy, true);
  copy->setTag("itemHamburger");
  setActive(buttons, false);
  setActive(clothes, false);
  if (Object* main = stage(STAGE_MAIN)) setActive(main->child(3), false);
  Tween::moveTo(copy->transform(), at(kDishSpot, copy->transform()), kDishMove);
  selectStage(STAGE_MAIN);
  putHandOn(handSpot(5));
  restartRoutine(showHandTutorial(), "showHandTutorial");
  finalItem = copy;
  // The copy was made before any piece was destroyed, so index i names the same piece in both. The
  // copied pieces lose their colliders while the originals are removed.
  for (std::size_t i = 0; i < stack->childCount(); ++i) {
    setCollider(copy->child(i), false);
    stack->child(i)->destroy();
  }
}

// --- soda fountain ---

void RestaurantController::touchSodaButton(Object& button) {
  // The size of colors is passed as the limit for the id, because fill uses buttonID to index that
  // list directly.
  int id = 0;
  if (!idOf(button, "soda button", static_cast<int>(colors.size()), id)) return;
  canTouch = false;
  stopRoutine("sodaButtonAnimation");
  for (const auto& b : sodaButtons)
    if (Object* o = b.get()) Tween::scaleTo(o->transform(), {1, 1, o->transform().localScale().z}, kLeverLeg);
  buttonID = id;
  restartRoutine(fill(), "fill");
  playClip(audioClipLever);
}

// Same wave as leverButtonAnimation, over the soda buttons, until touchSodaButton stops it.
Routine RestaurantController::sodaButtonAnimation() {
  for (;;) {
    for (const auto& button : sodaButtons) {
      if (Object* o = button.get()) pulse(*o, kPulseScale, kLeverLeg);
      co_await wait(kLeverLeg);
    }
    co_await wait(2);
  }
}

Routine RestaurantController::fill() {
  // The colour is set before the animation starts, so the liquid has the chosen colour from its
  // first frame.
  for (const auto& part : liquid)
    if (SpriteRenderer* r = part.get()) r->color = colors[static_cast<std::size_t>(buttonID)];
  if (Animator* fountain = soda.get()) fountain->play("fill-animation");
  playSecondAudioClip(fillSodaSound);
  co_await wait(1.75f);
  selectStage(STAGE_MAIN);
  putHandOn(handSpot(2));
  restartRoutine(showHandTutorial(), "showHandTutorial");
  if (BoxCollider2D* c = boxCollider2DGlasses.get()) c->setEnabled(true);
  if (Object* g = glass.get()) {
    // The glass itself moves to the main stage, not a copy, and this routine leaves finalItem as
    // it is, unlike the ones that finish the other dishes.
    g->setParent(stage(STAGE_MAIN));
    playIdle(g, false);
    glassMove_ = Tween::moveTo(g->transform(), at(kGlassSpot, g->transform()), kDishMove);
  }
  setUnicornCollider(false);
  if (Animator* fountain = soda.get()) fountain->play("filled-animation");
  setActive(buttons, false);
  setActive(clothes, false);
}

// --- pancake pan ---

void RestaurantController::touchPancake(Object& source) {
  // Stacks a copy of the pancake on the plate. It uses the same layer, nextPosition and
  // itemCounter as the hamburger, so a change to how those are kept affects both dishes.
  Object* dish = plate.get();
  if (!dish) return;
  canTouch = false;
  stopRoutine("showHandTutorial");
  showHand(false);
  layer += 1;
  nextPosition += kPancakeStep;
  pancake = &source;
  Object* copy = instantiate(source, source.transform().position(), 0, dish);
  setOrder(*copy, layer + 9, kOverPhone);
  source.setActive(false);
  setCollider(copy, false);
  if (Object* p = pan.get()) {
    Transform& t = p->transform();
    // The pan levels out in 0.4 seconds and tilts back in 0.3, together 0.7, the same time as the
    // pancake's flight.
    Sequence::create()
        .append(Tween::localRotateTo(t, {0, 0, 0}, 0.4f))
        .append(Tween::localRotateTo(t, {kPanTilt, 0, 0}, 0.3f));
  }
  playClip(panCakeWhoosh);
  Transform& t = copy->transform();
  const Vec3 base = dish->transform().position();
  Handle<RestaurantController> self(this);
  Tween::moveTo(t, {base.x, base.y + nextPosition, t.position().z}, kPancakeFlight)
      .ease(Ease::Linear)
      .onComplete([self] {
        if (RestaurantController* me = self.get()) me->pancakeLanded();
      });
  // Four legs back and forth take 0.8 seconds; the even number brings the pancake back to the
  // rotation it started with.
  Tween::localRotateTo(t, {kPanTilt, 0, 0}, kFlipLeg).loops(4, LoopType::Yoyo);
}

void RestaurantController::pancakeLanded() {
  canTouch = true;
  // The count is taken before this pancake is added, so 5 means the sixth has landed and the plate
  // is full. Until then the source pancake is shown again for the next touch.
  const int before = itemCounter;
  itemCounter += 1;
  if (before == kPancakesPerPlate - 1) {
    canTouch = false;
    restartRoutine(finishPancake(), "finishPancake");
  } else {
    setActive(pancake, true);
    restartRoutine(showHandTutorial(), "showHandTutorial");
  }
}

Routine RestaurantController::finishPancake() {
  playClip(audioClipButter);
  setUnicornCollider(false);
  setActive(honey, true);
  setActive(buttons, false);
  setActive(clothes, false);
  Object* dish = plate.get();
  if (Object* drop = honey.get(); drop && dish) {
    // The honey starts from the first child of the pancake stage's child 1, or from its own
    // position if that is not there. Since x and y are set over the plate right below, the z is
    // what remains of it.
    Vec3 from = drop->transform().position();
    if (Object* jar = stage(STAGE_PANCAKE) ? stage(STAGE_PANCAKE)->child(1) : nullptr)
      if (Object* spout = jar->child(0)) from = spout->transform().position();
    // Made a child of the plate so that it goes along when the plate is copied to the main stage.
    Object* copy = instantiate(*drop, from, 0, dish);
    drop->setActive(false);
    const Vec3 base = dish->transform().position();
    // After six pancakes from 0, nextPosition is 1.8, so the honey sits 1.62 above the plate.
    copy->transform().setPosition({base.x, base.y + nextPosition - kHoneyBelow, copy->transform().position().z});
  }
  co_await wait(1.5f);
  // The plate may be gone after the wait, so it is read again from its handle.
  dish = plate.get();
  if (!dish) co_return;
  Object* copy = instantiate(*dish, dish->transform().position(), 0, stage(STAGE_MAIN));
  copy->setTag("itemPanCake");
  if (Object* main = stage(STAGE_MAIN)) setActive(main->child(3), false);
  Tween::moveTo(copy->transform(), at(kDishSpot, copy->transform()), kDishMove);
  selectStage(STAGE_MAIN);
  finalItem = copy;
  playIdle(copy, true);
  putHandOn(handSpot(5));
  restartRoutine(showHandTutorial(), "showHandTutorial");
  // Empties the plate only now that the copy holds the pancakes and honey. The plate and the
  // source pancake stay for the next dish.
  for (const auto& child : dish->children()) child->destroy();
  setActive(pancake, true);
}

}  // namespace vb
