/*
 * Runs the scrub phase of the shower: an accepted touch anywhere brings the sponge to the finger,
 * and each dirt spot reports through a callback when it comes clean. Init opens a round, the touch
 * handlers move the sponge and switch its sound and the hint, and spotScrubbed counts spots until
 * the last one schedules completeState. Exit puts the sponge, spots and foam back for another
 * round. isActive links the touches: moves and releases count only after an accepted touch.
 */
#include "game/minigames/shower/game_controller_dirty.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/reflect_impl.h"
#include "game/input/touch_handler.h"
#include "game/minigames/shower/scrub_tutorial.h"
#include "game/minigames/shower/shower_parts.h"
#include "game/shell/game_ui.h"

namespace vb {

VB_REFLECT(GameControllerDirty) {
  r.field("sponje", &GameControllerDirty::sponje)
      .field("SpongeSound", &GameControllerDirty::SpongeSound)
      .field("dirtBlock", &GameControllerDirty::dirtBlock)
      .field("bubleItems", &GameControllerDirty::bubleItems)
      .field("bubles", &GameControllerDirty::bubles)
      .field("tutorialHand", &GameControllerDirty::tutorialHand)
      .field("SpongeTutorial", &GameControllerDirty::SpongeTutorial)
      .field("phoneCase", &GameControllerDirty::phoneCase)
      .field("gameShower", &GameControllerDirty::gameShower)
      .field("zumtekoAds", &GameControllerDirty::zumtekoAds)
      .field("unicorn", &GameControllerDirty::unicorn)
      .method("touchDelay", &GameControllerDirty::touchDelay)
      .method("tutorial", &GameControllerDirty::tutorial);
}

using shower::show;

void GameControllerDirty::onCreate() {
  if (Object* sponge = require(sponje, "sponje")) originSponge = sponge->transform().position();
  dirtItem = ItemBase::itemsUnder(require(dirtBlock, "dirtBlock"));
  // Hooked up once, so later rounds count through the same callbacks; scrubbedCount must therefore
  // go back to 0 between rounds.
  for (const auto& spot : dirtItem) spot->setOnCleaned([this] { spotScrubbed(); });
  if (dirtBlock && dirtItem.empty()) logError("dirtBlock has no dirt spots: the scrub completes at once");
  if (bubleItems.size() < dirtItem.size())
    logWarning("has " + std::to_string(dirtItem.size()) + " dirt spots but " + std::to_string(bubleItems.size()) +
               " foam blobs: the spots past the last blob leave none");
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerDirty::touchBegan);
    handler->touchMoved.add(this, &GameControllerDirty::touchMoved);
    handler->touchEnded.add(this, &GameControllerDirty::touchEnded);
    handler->SetActive(false);
  }
  if (SkeletonAnimation* u = require(unicorn, "unicorn")) u->setAnimation(0, "idle-bath", true);
}

void GameControllerDirty::Init() {
  show(gameShower, true);
  showMinigame();
  stopAllRoutines();  // a second Init while playing starts over instead of running two of each
  if (!zumtekoAds) zumtekoAds = shower::crossPromotionPanel();
  showPanel(false);
  isActive = false;
  scrubbedCount = 0;
  startRoutine(touchDelay(), "touchDelay");
  // The case found here is kept in the field, so Restart can show it again.
  if (!phoneCase)
    if (GameUI* screen = sharedScreen()) phoneCase = screen->phoneCase;
  show(phoneCase, false);
  show(dirtBlock, true);
  show(sponje, true);
  show(tutorialHand, false);
  startRoutine(tutorial(), "tutorial");
  for (const auto& blob : bubleItems) show(blob, false);
  for (const auto& foam : bubles) show(foam, true);
  Log::info("Shower: scrub");
  // With no spots, no callback would ever report, so the end is scheduled from here.
  if (dirtItem.empty()) invoke("completeState", COMPLETE_DELAY);
}

void GameControllerDirty::Restart() {
  Log::info("Se reinicio el Main");
  show(gameShower, false);
  show(phoneCase, true);
  for (const auto& foam : bubles) show(foam, false);
  for (const auto& blob : bubleItems) ItemBase::restoreOn(blob.get());
}

void GameControllerDirty::Exit() {
  // Also cancels a completion still waiting, so Back right after the last spot stays in the menu.
  hideMinigame();
  stopSound();
  // If a drag is cut off here, its later release finds isActive false and does not start the hint
  // again.
  isActive = false;
  show(sponje, false);
  show(SpongeTutorial, false);
  show(tutorialHand, false);
  scrubbedCount = 0;
  show(dirtBlock, false);
  shower::putBack(sponje.get(), originSponge);
  for (const auto& spot : dirtItem)
    if (ItemBase* item = spot.get()) item->restore();
  for (const auto& foam : bubles) {
    ItemBase::restoreOn(foam.get());
    show(foam, true);
  }
  showPanel(true);
  Log::info("entro");
}

// Init and Exit leave cantouch as it is, so the wait holds touches back only until it has run out
// once.
Routine GameControllerDirty::touchDelay() {
  co_await wait(TOUCH_DELAY);
  cantouch = true;
}

Routine GameControllerDirty::tutorial() {
  return ScrubTutorial::run(world(), {tutorialHand, SpongeTutorial, sponje, dirtItem});
}

void GameControllerDirty::touchBegan(int, Vec2 point) {
  if (!cantouch) return;
  stopRoutine("tutorial");
  show(tutorialHand, false);
  playAudioClip(SpongeSound);
  shower::loopOn(audioSource.get(), true);
  shower::placeAt(sponje.get(), point);
  isActive = true;
}

void GameControllerDirty::touchMoved(int, Vec2 point) {
  if (isActive) shower::placeAt(sponje.get(), point);
}

void GameControllerDirty::touchEnded(int, Vec2) {
  if (!isActive) return;
  // touchBegan stopped the hint, so each release that ends a drag starts it again from the
  // beginning.
  restartRoutine(tutorial(), "tutorial");
  isActive = false;
  stopSound();
}

void GameControllerDirty::stopSound() { shower::loopOn(audioSource.get(), false); }

void GameControllerDirty::showPanel(bool on) { shower::showPanel(zumtekoAds.get(), on); }

// Blobs are handed out in the order of cleaning, not by spot: the third spot cleaned shows blob 2
// at the sponge's x and y, with the blob's own z. With 5 spots and 3 blobs, the fourth asks for
// blob 3 and leaves none, yet still counts.
void GameControllerDirty::spotScrubbed() {
  ++scrubbedCount;
  const std::size_t blob = static_cast<std::size_t>(scrubbedCount - 1);
  if (blob < bubleItems.size())
    if (Object* b = bubleItems[blob].get()) {
      if (Object* sponge = sponje.get()) {
        Vec3 at = sponge->transform().position();
        b->transform().setPosition({at.x, at.y, b->transform().position().z});
      }
      b->setActive(true);
    }
  // Tested for equality, so completion is scheduled by the last spot alone.
  if (scrubbedCount == static_cast<int>(dirtItem.size())) {
    Log::info("Shower: every spot scrubbed");
    invoke("completeState", COMPLETE_DELAY);
  }
}

}  // namespace vb
