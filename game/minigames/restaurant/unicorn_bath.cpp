/*
 * Runs a bath in three phases: scrubbing dirt, rinsing foam, drying wet spots. The items of each
 * phase report when they are clean, a counter is compared with the size of the list, and the last
 * one starts the next phase or, after drying, returns to the restaurant's main stage. Start
 * methods show a phase's tools; end methods hide them, return them to the positions saved in
 * onCreate and restore the items. Because initBath runs the end methods first, they must also work
 * for a phase that never started.
 */
#include "game/minigames/restaurant/unicorn_bath.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "game/minigames/restaurant/restaurant_controller.h"
#include "game/minigames/shower/scrub_tutorial.h"
#include "game/minigames/shower/shower_parts.h"

namespace vb {

VB_REFLECT(UnicornBath) {
  // `bubbles` and `bubles` are two separate lists: the first holds the items counted while
  // rinsing, the second the objects shown when a bath starts and when scrubbing ends. `bubleItems`
  // holds the blobs left by the sponge.
  r.field("restaurant", &UnicornBath::restaurant)
      .field("unicorn", &UnicornBath::unicorn)
      .field("sponje", &UnicornBath::sponje)
      .field("hose", &UnicornBath::hose)
      .field("dryer", &UnicornBath::dryer)
      .field("hoseOrigin", &UnicornBath::hoseOrigin)
      .field("lineRenderer", &UnicornBath::lineRenderer)
      .field("waterParticles", &UnicornBath::waterParticles)
      .field("windParticles", &UnicornBath::windParticles)
      .field("dirtBlock", &UnicornBath::dirtBlock)
      .field("waterBlock", &UnicornBath::waterBlock)
      .field("bubbles", &UnicornBath::bubbles)
      .field("bubles", &UnicornBath::bubles)
      .field("bubleItems", &UnicornBath::bubleItems)
      .field("dirt", &UnicornBath::dirt)
      .field("water", &UnicornBath::water)
      .field("dry", &UnicornBath::dry)
      .field("tutorialHand", &UnicornBath::tutorialHand)
      .field("SpongeTutorial", &UnicornBath::SpongeTutorial)
      .field("phoneCase", &UnicornBath::phoneCase)
      .field("shineParticles", &UnicornBath::shineParticles)
      .method("initBath", &UnicornBath::initBath)
      .method("exitGame", &UnicornBath::exitGame)
      .method("tutorial", &UnicornBath::tutorial)
      .method("touchDelay", &UnicornBath::touchDelay)
      .method("nextStageWater", &UnicornBath::nextStageWater)
      .method("nextStageDryer", &UnicornBath::nextStageDryer);
}

using shower::show;

namespace {
// An empty handle gives the origin, so a tool that is not set does no harm when its position is
// read.
Vec3 positionOf(const Handle<Object>& o) { return o ? o->transform().position() : Vec3{}; }
void stop(AudioSource* source) {
  if (source) source->stop();
}
void restoreAll(const std::vector<Handle<ItemBase>>& items) {
  for (const auto& item : items)
    if (ItemBase* i = item.get()) i->restore();
}
std::string logName(const Object& o) { return "UnicornBath '" + o.name() + "': "; }
}  // namespace

void UnicornBath::onCreate() {
  // These are the resting places that the end methods put the tools back to, so they must be read
  // before a tool is moved.
  originSponge = positionOf(sponje);
  originalPosition = positionOf(hose);
  originDrier = positionOf(dryer);
  waterActive = false;
  dryerActive = false;
  const std::string me = logName(object());
  if (!restaurant) Log::error(me + "needs 'restaurant' set in the scene");
  if (!sponje || !hose || !dryer) Log::error(me + "needs 'sponje', 'hose' and 'dryer' set in the scene");
  dirtItem = ItemBase::itemsUnder(dirtBlock.get());
  for (const auto& spot : dirtItem) spot->setOnCleaned([this] { scrubStep(); });
  for (const auto& foam : bubbles)
    if (ItemBase* item = foam.get()) item->setOnCleaned([this] { rinseStep(); });
  waterOverPlane = ItemBase::itemsUnder(waterBlock.get());
  for (const auto& spot : waterOverPlane) spot->setOnCleaned([this] { dryStep(); });
  // A phase with nothing to clean ends as soon as it starts.
  if (dirtItem.empty()) Log::error(me + "has no dirt spots under 'dirtBlock'");
  if (bubbles.empty()) Log::error(me + "has no foam items in 'bubbles'");
  if (waterOverPlane.empty()) Log::error(me + "has no wet spots under 'waterBlock'");
  if (bubleItems.size() < dirtItem.size())
    Log::warning(me + "has " + std::to_string(dirtItem.size()) + " dirt spots but " +
                 std::to_string(bubleItems.size()) + " foam blobs: the spots past the last blob leave none");
  if (SkeletonAnimation* u = unicorn.get()) u->setAnimation(0, "idle-bath", true);
  // A line renderer set in the scene wins; otherwise the one on this object is used.
  if (!lineRenderer) lineRenderer = object().getComponent<LineRenderer>();
  if (LineRenderer* tube = lineRenderer.get()) HoseTube::prepare(*tube);
}

void UnicornBath::initBath() {
  object().setActive(true);
  // A bath left half-way (the restaurant left in the middle of a phase) is put away
  // first, so no tube, tool or spot of that visit stays as it was.
  stopAllRoutines();
  // Any value but 0 puts everything away without changing the stage. The routines are stopped
  // before this, so a pause left from an earlier visit cannot go on to start its next phase in
  // this one.
  exitGame(1);
  // The end methods just hid these three, so they are shown again here.
  show(dirt, true);
  show(water, true);
  show(dry, true);
  waterActive = false;
  dryerActive = false;
  isActive = false;
  show(hose, false);
  show(dryer, false);
  show(waterParticles, false);
  show(windParticles, false);
  showTube(false);
  startRoutine(touchDelay(), "touchDelay");
  show(phoneCase, false);
  show(dirtBlock, true);
  show(sponje, true);
  show(tutorialHand, false);
  startRoutine(tutorial(), "tutorial");
  for (const auto& blob : bubleItems) show(blob, false);
  for (const auto& foam : bubles) show(foam, true);
  // With no dirt, scrubStep is never called, so the change to rinsing has to be started here.
  if (dirtItem.empty()) startRoutine(nextStageWater(), "nextStageWater");
}

// Ends all three phases whichever one was running. Only 0 also sends the restaurant to its main
// stage.
void UnicornBath::exitGame(int n) {
  endScrub();
  endRinse();
  endDry();
  if (n == 0)
    if (RestaurantController* host = restaurant.get()) host->selectStage(RestaurantController::STAGE_MAIN);
}

Routine UnicornBath::touchDelay() {
  co_await wait(TOUCH_DELAY);
  cantouch = true;
}

Routine UnicornBath::tutorial() {
  return ScrubTutorial::run(world(), {tutorialHand, SpongeTutorial, sponje, dirtItem});
}

// The sponge and dirt go at once; the hose appears after the pause. initBath stops this routine if
// a new bath begins during it.
Routine UnicornBath::nextStageWater() {
  endScrub();
  co_await wait(PHASE_PAUSE);
  startRinse();
}

Routine UnicornBath::nextStageDryer() {
  endRinse();
  co_await wait(PHASE_PAUSE);
  startDry();
}

void UnicornBath::onLateUpdate() {
  // After the tweens, so the tube meets the nozzle where it is drawn.
  if (!waterActive) return;
  LineRenderer* tube = lineRenderer.get();
  if (tube && hose && hoseOrigin)
    HoseTube::draw(*tube, hose->transform().position(), hoseOrigin->transform().position());
}

void UnicornBath::showTube(bool on) {
  if (LineRenderer* tube = lineRenderer.get()) HoseTube::show(*tube, object(), on);
}

// --- steps, run by the items when they are clean ---

void UnicornBath::scrubStep() {
  // The count goes up first, so the third cleaned spot uses blob 2. The blob appears where the
  // sponge is and keeps its own z.
  ++scrubbedCount;
  const std::size_t blob = static_cast<std::size_t>(scrubbedCount - 1);
  if (blob < bubleItems.size())
    if (Object* b = bubleItems[blob].get()) {
      Vec3 at = positionOf(sponje);
      b->transform().setPosition({at.x, at.y, b->transform().position().z});
      b->setActive(true);
    }
  // Equality holds for just one step, so the next phase is started once; endScrub then sets the
  // count back to 0.
  if (scrubbedCount == static_cast<int>(dirtItem.size())) {
    Log::info("UnicornBath: scrubbed");
    startRoutine(nextStageWater(), "nextStageWater");
  }
}

// Needs one report for each entry of `bubbles` before the dryer phase starts.
void UnicornBath::rinseStep() {
  ++rinsedCount;
  if (rinsedCount == static_cast<int>(bubbles.size())) {
    Log::info("UnicornBath: rinsed");
    startRoutine(nextStageDryer(), "nextStageDryer");
  }
}

void UnicornBath::dryStep() {
  ++driedCount;
  if (driedCount == static_cast<int>(waterOverPlane.size())) {
    Log::info("UnicornBath: dried");
    // This is the last phase, so there is no pause: everything is put away and the main stage
    // returns at once.
    exitGame(0);
  }
}

// --- phases ---

void UnicornBath::endScrub() {
  // The sounds of the bath belong to the restaurant controller, so each end method stops its own
  // through that handle.
  if (RestaurantController* host = restaurant.get()) stop(host->spongeSound.get());
  isActive = false;
  show(sponje, false);
  show(dirt, false);
  show(SpongeTutorial, false);
  show(tutorialHand, false);
  show(dirtBlock, false);
  scrubbedCount = 0;
  shower::putBack(sponje.get(), originSponge);
  // The spots are made dirty again now, while hidden, so the next bath finds them ready.
  restoreAll(dirtItem);
  for (const auto& foam : bubles) {
    ItemBase::restoreOn(foam.get());
    show(foam, true);
  }
}

void UnicornBath::startRinse() {
  show(water, true);
  waterActive = true;
  showTube(true);
  show(hose, true);
  // Draws the tube right away so it does not appear for a frame in an old place. waterActive must
  // already be true, or the call returns without drawing.
  onLateUpdate();
  if (bubbles.empty()) startRoutine(nextStageDryer(), "nextStageDryer");
}

void UnicornBath::endRinse() {
  if (RestaurantController* host = restaurant.get()) stop(host->waterDrop.get());
  show(water, false);
  waterActive = false;
  showTube(false);
  rinsedCount = 0;
  shower::putBack(hose.get(), originalPosition);
  for (const auto& foam : bubbles)
    if (ItemBase* item = foam.get()) {
      // Restored for the next bath, then hidden, so the foam does not come back into view during
      // the drying.
      item->restore();
      item->object().setActive(false);
    }
  show(waterParticles, false);
  show(hose, false);
}

void UnicornBath::startDry() {
  show(dry, true);
  dryerActive = true;
  // The count is cleared here because endDry does not do it, unlike the end methods of the other
  // two phases.
  driedCount = 0;
  show(dryer, true);
  show(waterBlock, true);
  // Nothing would report as dry, so the bath ends here.
  if (waterOverPlane.empty()) exitGame(0);
}

void UnicornBath::endDry() {
  if (RestaurantController* host = restaurant.get()) stop(host->dryerSound.get());
  show(dry, false);
  dryerActive = false;
  show(windParticles, false);
  show(dryer, false);
  restoreAll(waterOverPlane);
  show(waterBlock, false);
  shower::putBack(dryer.get(), originDrier);
  show(shineParticles, false);
}

}  // namespace vb
