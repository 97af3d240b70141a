/*
 * Turns touches into clothes on the unicorn. A touch that begins on a clothing button hides the
 * button and leaves a copy for the finger to drag; the release decides from the copy's position
 * whether the item goes on or is returned. An item put on passes through putOn and loadNextHat or
 * loadNextGlasses to applyItem, which swaps its picture into one skin shared by hat and glasses.
 * touchOn and actualItem carry the drag from one touch event to the next, so both are cleared when
 * it ends or the component is disabled.
 */
#include "game/minigames/restaurant/unicorn_dress.h"

#include "engine/anim/attachment.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skin.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_field.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "game/helpers/animate_game_object.h"
#include "game/input/touch_handler.h"
#include "game/minigames/restaurant/name_id.h"
#include "game/minigames/restaurant/restaurant_controller.h"

namespace vb {

VB_REFLECT(UnicornDress) {
  r.field("spritesHats", &UnicornDress::spritesHats)
      .field("spritesGlasses", &UnicornDress::spritesGlasses)
      .field("points", &UnicornDress::points)
      .field("buttonPoints", &UnicornDress::buttonPoints)
      .field("restaurantController", &UnicornDress::restaurantController)
      .field("ReturnSound", &UnicornDress::ReturnSound)
      .field("fitClothe", &UnicornDress::fitClothe)
      .field("removeSound", &UnicornDress::removeSound)
      .field("laughAudioSource", &UnicornDress::laughAudioSource)
      .method("init", &UnicornDress::init)
      .method("removeHat", &UnicornDress::removeHat)
      .method("removeGlasses", &UnicornDress::removeGlasses)
      .method("loadNextHat", &UnicornDress::loadNextHat)
      .method("loadNextGlasses", &UnicornDress::loadNextGlasses)
      .method("loadBackHat", &UnicornDress::loadBackHat)
      .method("loadBackGlasses", &UnicornDress::loadBackGlasses)
      .method("moveDelay", &UnicornDress::moveDelay)
      .method("clotheAnimation", &UnicornDress::clotheAnimation);
}

namespace {
constexpr float kMoveDelay = 0.1f;    // seconds before the copy follows the finger
constexpr float kSpotReach = 1;       // world units around a spot that a tap takes an item off
constexpr float kButtonReach = 0.5f;  // world units from its button that count as a tap on it
constexpr float kDropReach = 2;       // world units from its spot that a drop puts an item on
constexpr float kReactionTime = 1;    // seconds
constexpr int kLaugh = 2;
const char* kHatTag = "hat";
const char* kGlassesTag = "glass";
const char* kUnicornTag = "unicorn";

// A missing entry yields a place a billion units off, so a distance test against it fails and
// callers need no check of their own.
Vec2 spot(const std::vector<Handle<Object>>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(i)]) return {1e9f, 1e9f};
  return list[static_cast<std::size_t>(i)]->transform().position().xy();
}
}  // namespace

void UnicornDress::logError(const std::string& what) const {
  Log::error("UnicornDress '" + object().name() + "': " + what);
}

void UnicornDress::onCreate() {
  skeletonAnimation = object().getComponent<SkeletonAnimation>();
  if (!skeletonAnimation) logError("needs a SkeletonAnimation on its object");
  audioSource = object().getComponent<AudioSource>();
  checkSprites(spritesHats, "spritesHats");
  checkSprites(spritesGlasses, "spritesGlasses");
  if (points.size() < 2) logError("needs 2 points (head, eyes)");
  if (buttonPoints.size() < 2) logError("needs 2 buttonPoints (hat, glasses)");
}

// The names matter because touchBegan reads an item's index back from the sprite its button shows:
// entry 2 needs a name that idFromName reads as 2, or the button would put on another item.
void UnicornDress::checkSprites(const std::vector<std::shared_ptr<Sprite>>& sprites, const char* field) const {
  if (sprites.size() < 2) logError(std::string(field) + " needs the picture of nothing worn and at least one item");
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    int index = -1;
    if (!sprites[i])
      logError(std::string(field) + " entry " + std::to_string(i) + " has no sprite");
    else if (!idFromName(sprites[i]->name, index) || index != static_cast<int>(i))
      logError(std::string(field) + " entry " + std::to_string(i) + " is '" + sprites[i]->name +
               "', whose name does not carry its index " + std::to_string(i));
  }
}

void UnicornDress::onStart() {
  if (TouchHandler* handler = object().getComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &UnicornDress::touchBegan);
    handler->touchMoved.add(this, &UnicornDress::touchMoved);
    handler->touchEnded.add(this, &UnicornDress::touchEnded);
  } else {
    logError("needs a TouchHandler on its object");
  }
  init();
}

// Leaving the main stage (a station, or the restaurant's Exit) in the middle of a
// drag: the copy goes and its button comes back, since no release will come.
void UnicornDress::onDisable() {
  if (Object* copy = actualItem.get()) copy->destroy();
  actualItem.reset();
  if (Collider* c = touchOn.get())
    if (c->object().compareTag(kHatTag) || c->object().compareTag(kGlassesTag)) c->object().setActive(true);
  touchOn.reset();
  canMove = false;
}

// Builds the run-time skin on first use and keeps it. customSkin is set last, so a call that fails
// halfway leaves it empty and the next call tries again.
bool UnicornDress::ensureSkins() {
  if (customSkin && skeleton) return true;
  if (!skeletonAnimation) return false;
  skeleton = skeletonAnimation->skeleton();
  if (!skeleton) return false;
  templateSkin = skeletonAnimation->findSkin(TEMPLATE_ATTACHMENTS_SKIN);
  if (!templateSkin) {
    logError("the skeleton has no skin '" + TEMPLATE_ATTACHMENTS_SKIN + "'");
    return false;
  }
  customSkin = std::make_shared<Skin>("custom-skin");
  return true;
}

// Both flags are set to bare and canLaugh is cleared before the remove calls, so these reset the
// indexes and pictures without the removal sound or the laugh.
void UnicornDress::init() {
  noHat = true;
  noGlasses = true;
  canLaugh = false;
  removeHat();
  removeGlasses();
}

// Hat and glasses write into the same customSkin, so changing one keeps the other. Index 0 is
// valid and draws the picture of nothing worn; an index out of range or an empty entry is logged
// and leaves the skin as it was.
void UnicornDress::applyItem(const std::vector<std::shared_ptr<Sprite>>& sprites, int index,
                             const std::string& slotName, const std::string& keyName) {
  if (!ensureSkins()) return;
  if (index < 0 || index >= static_cast<int>(sprites.size()) || !sprites[static_cast<std::size_t>(index)]) {
    logError("no picture " + std::to_string(index) + " for the slot '" + slotName + "'");
    return;
  }
  const int slot = skeleton->findSlotIndex(slotName);
  auto templateAttachment = slot >= 0 ? templateSkin->attachment(slot, keyName) : nullptr;
  if (!templateAttachment) {
    logError("the skin '" + TEMPLATE_ATTACHMENTS_SKIN + "' has no attachment '" + keyName + "' in a slot '" + slotName +
             "'");
    return;
  }
  // The picture goes into a clone, so the template stays unchanged for the next item.
  customSkin->setAttachment(slot, keyName,
                            templateAttachment->cloneWithSprite(sprites[static_cast<std::size_t>(index)]));
  // The slots return to the setup pose to pick up the new attachment, and the update with zero
  // time poses the skeleton again without moving the animation on.
  skeletonAnimation->setSkin(customSkin);
  skeletonAnimation->setSlotsToSetupPose();
  skeletonAnimation->update(0);
}

// Index 0 leaves noHat alone, since removeHat has raised it just before; any other index lowers
// it.
void UnicornDress::loadHat() {
  if (hatIndex != 0) noHat = false;
  applyItem(spritesHats, hatIndex, HAT_SLOT_NAME, HAT_KEY_NAME);
}

void UnicornDress::loadGlasses() {
  if (glassesIndex != 0) noGlasses = false;
  applyItem(spritesGlasses, glassesIndex, GLASSES_SLOT_NAME, GLASSES_KEY_NAME);
}

// Looks at noHat before raising it: a worn hat comes off with the removal sound, while a bare head
// makes the unicorn laugh, but only once canLaugh is set. Either way picture 0 is applied.
void UnicornDress::removeHat() {
  if (!noHat) {
    playSound(removeSound);
    Log::info("UnicornDress: hat off");
  } else if (canLaugh) {
    animationID = kLaugh;
    react();
  }
  noHat = true;
  hatIndex = 0;
  loadHat();
}

void UnicornDress::removeGlasses() {
  if (!noGlasses) {
    playSound(removeSound);
    Log::info("UnicornDress: glasses off");
  } else if (canLaugh) {
    animationID = kLaugh;
    react();
  }
  noGlasses = true;
  glassesIndex = 0;
  loadGlasses();
}

namespace {
// The next item a button offers after `index`: 1 to the last, round again, never 0.
int nextItem(int index, std::size_t count) {
  // With 4 pictures, 1 gives 2 and 3 gives 1, since 4 is past the end and 0 means nothing worn.
  // With a single picture it still gives 1, so callers check the result against the list.
  int next = index + 1;
  return next >= static_cast<int>(count) ? 1 : next;
}
}  // namespace

// Reaches the button through touchOn, so it must run before touchEnded clears that handle. With 5
// pictures and hatIndex 4, the button shows item 1 while the unicorn gets item 4; hatIndex itself
// does not advance.
void UnicornDress::loadNextHat() {
  const int next = nextItem(hatIndex, spritesHats.size());
  if (Collider* c = touchOn.get(); c && next < static_cast<int>(spritesHats.size()))
    if (auto* sprite = c->object().getComponent<SpriteRenderer>())
      sprite->sprite = spritesHats[static_cast<std::size_t>(next)];
  loadHat();
  Log::info("UnicornDress: hat " + std::to_string(hatIndex) + " on");
}

void UnicornDress::loadNextGlasses() {
  const int next = nextItem(glassesIndex, spritesGlasses.size());
  if (Collider* c = touchOn.get(); c && next < static_cast<int>(spritesGlasses.size()))
    if (auto* sprite = c->object().getComponent<SpriteRenderer>())
      sprite->sprite = spritesGlasses[static_cast<std::size_t>(next)];
  loadGlasses();
  Log::info("UnicornDress: glasses " + std::to_string(glassesIndex) + " on");
}

void UnicornDress::loadBackHat() { loadHat(); }

// With 4 pictures, 3 goes to 2, while 1 and 0 both go to 3, passing over the picture of nothing
// worn.
void UnicornDress::loadBackGlasses() {
  const int last = static_cast<int>(spritesGlasses.size()) - 1;
  glassesIndex = glassesIndex <= 1 ? last : glassesIndex - 1;
  loadGlasses();
}

void UnicornDress::playSound(const AudioClipRef& clip) {
  AudioSource* source = audioSource.get();
  if (!source || !clip) return;
  source->clip = clip;
  source->play();
}

// --- touches ---

void UnicornDress::touchBegan(int, Vec2 point) {
  initPoint = point;
  canMove = false;
  // The timer starts afresh with each touch, so one left over from a quick tap cannot free the new
  // copy too early.
  stopRoutine("moveDelay");
  startRoutine(moveDelay(), "moveDelay");
  Collider* hit = Physics2D::overlapPoint(point);
  touchOn = hit;
  if (!hit) return;
  Object& touched = hit->object();
  if (touched.compareTag(kHatTag) || touched.compareTag(kGlassesTag)) {
    if (Object* old = actualItem.get()) old->destroy();
    auto* sprite = touched.getComponent<SpriteRenderer>();
    const auto& sprites = touched.compareTag(kHatTag) ? spritesHats : spritesGlasses;
    // The button's own sprite tells which item it offers. Index 0 is refused because it means
    // nothing worn, and touchOn is cleared so that the release does nothing.
    int index = -1;
    if (!sprite || !sprite->sprite || !idFromName(sprite->sprite->name, index) || index < 1 ||
        index >= static_cast<int>(sprites.size())) {
      logError("the button '" + touched.name() + "' shows '" + (sprite && sprite->sprite ? sprite->sprite->name : "") +
               "', which names no item");
      touchOn.reset();
      return;
    }
    Object* copy =
        instantiate(touched, touched.transform().position(), touched.transform().rotationZ(), touched.parent());
    // The copy brings along the button's own animation, whose tween would compete with touchMoved
    // for the copy.
    if (auto* idle = copy->getComponent<AnimateGameObject>()) {
      idle->tweener.kill();
      idle->setEnabled(false);
    }
    // With its collider off, the copy is not found by overlapPoint, so a touch reaches what lies
    // beneath it.
    if (Collider* c = copy->getComponent<Collider>()) c->setEnabled(false);
    actualItem = copy;
    touched.setActive(false);
    originPosition = copy->transform().position();
    itemIndex = index;
    if (auto* drawn = copy->getComponent<SpriteRenderer>()) {
      drawn->sortingLayer = "OverPhone";
      drawn->sortingOrder = 10;
    }
    if (RestaurantController* host = restaurantController.get())
      if (SkeletonAnimation* hint = host->hand.get()) hint->object().setActive(false);
  } else if (touched.compareTag(kUnicornTag)) {
    // Set before the removals, so the first tap on a bare spot already gets a laugh. Each spot is
    // tested by itself: a tap within 1 unit of both takes off hat and glasses together.
    canLaugh = true;
    for (int i = 0; i < static_cast<int>(points.size()) && i < 2; ++i) {
      if (Vec2::distance(spot(points, i), point) > kSpotReach) continue;
      if (i == 1)
        removeGlasses();
      else
        removeHat();
    }
  }
}

// Until moveDelay has run out the copy stays where it was made, so a short tap with a trembling
// finger still ends at the button. The copy keeps its own z.
void UnicornDress::touchMoved(int, Vec2 point) {
  Object* copy = actualItem.get();
  if (!copy || !canMove) return;
  Transform& t = copy->transform();
  t.setPosition({point.x, point.y, t.position().z});
}

void UnicornDress::touchEnded(int, Vec2) {
  Collider* began = touchOn.get();
  if (!began) return;
  canMove = false;
  Object& touched = began->object();
  const bool clothing = touched.compareTag(kHatTag) || touched.compareTag(kGlassesTag);
  if (clothing) touched.setActive(true);
  id = touched.compareTag(kHatTag) ? 0 : 1;
  Object* copy = actualItem.get();
  if (!touched.compareTag(kUnicornTag) && copy) {
    const Vec2 dropped = copy->transform().position().xy();
    // A copy still at its button's place passes the first test, which is how a tap puts an item
    // on. A hat dropped 1.5 units from the head spot passes the second; dropped 2.5 units from it
    // and away from the button, it goes back.
    if (Vec2::distance(dropped, spot(buttonPoints, id)) <= kButtonReach ||
        Vec2::distance(dropped, spot(points, id)) <= kDropReach) {
      animationID = world().random().rangeInt(0, 2);
      react();
      playSound(fitClothe);
      putOn();
    } else {
      if (RestaurantController* host = restaurantController.get()) {
        if (SkeletonAnimation* hint = host->hand.get();
            hint && !host->handPositions.empty() && host->handPositions[0]) {
          Vec3 at = host->handPositions[0]->transform().position();
          hint->transform().setPosition({at.x, at.y, hint->transform().position().z});
        }
        host->handTutorial();
      }
      playSound(ReturnSound);
    }
    copy->destroy();
    actualItem.reset();
  }
  touchOn.reset();
}

// The dragged index becomes the worn one first, because the loadNext methods work out both the
// applied item and the next offer from it.
void UnicornDress::putOn() {
  if (id == 0) {
    hatIndex = itemIndex;
    loadNextHat();
  } else {
    glassesIndex = itemIndex;
    loadNextGlasses();
  }
}

// Stopping the old routine also drops its pending return to idle, which would otherwise cut the
// new reaction short.
void UnicornDress::react() {
  stopRoutine("clotheAnimation");
  startRoutine(clotheAnimation(), "clotheAnimation");
}

Routine UnicornDress::moveDelay() {
  co_await wait(kMoveDelay);
  canMove = true;
}

Routine UnicornDress::clotheAnimation() {
  const int reaction = animationID;
  if (reaction == kLaugh)
    if (AudioSource* laugh = laughAudioSource.get()) laugh->play();
  if (skeletonAnimation) skeletonAnimation->setAnimation(0, animations[static_cast<std::size_t>(reaction)], false);
  co_await wait(kReactionTime);
  if (skeletonAnimation) skeletonAnimation->setAnimation(0, "idle", true);
}

}  // namespace vb
