/*
 * Runs the drying step of the shower: touches carry the dryer over the wet spots, each spot
 * reports itself dry once, and the number of reports decides when to finish. Listeners are
 * attached once in onCreate, while Init and Exit bracket each visit. isActive links the touch
 * handlers, so moves and lifts count only after a touch has begun. Exit puts the spots and the
 * dryer back, which the next Init relies on.
 */
#include "game/minigames/shower/game_controller_dryer.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/reflect_impl.h"
#include "game/input/touch_handler.h"
#include "game/minigames/shower/shower_parts.h"
#include "game/shell/game_ui.h"

namespace vb {

VB_REFLECT(GameControllerDryer) {
  r.field("dryer", &GameControllerDryer::dryer)
      .field("dryerSound", &GameControllerDryer::dryerSound)
      .field("windParticles", &GameControllerDryer::windParticles)
      .field("waterBlock", &GameControllerDryer::waterBlock)
      .field("gameShower", &GameControllerDryer::gameShower)
      .field("shineParticles", &GameControllerDryer::shineParticles)
      .field("phoneCase", &GameControllerDryer::phoneCase);
}

using shower::show;

void GameControllerDryer::onCreate() {
  waterOverPlane = ItemBase::itemsUnder(require(waterBlock, "waterBlock"));
  // The callbacks stay on the spots across visits; restoring a spot only lets it report again.
  for (const auto& spot : waterOverPlane) spot->setOnCleaned([this] { spotDried(); });
  if (waterBlock && waterOverPlane.empty()) logError("waterBlock has no wet spots: the dry completes at once");
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerDryer::touchBegan);
    handler->touchMoved.add(this, &GameControllerDryer::touchMoved);
    handler->touchEnded.add(this, &GameControllerDryer::touchEnded);
    handler->SetActive(false);
  }
  if (Object* d = require(dryer, "dryer")) originDrier = d->transform().position();
}

void GameControllerDryer::Init() {
  driedCount = 0;
  // The dry shows the scenery it hides on Exit, so it opens from the menu as well as after the rinse.
  show(gameShower, true);
  showMinigame();
  show(waterBlock, true);
  isActive = false;
  if (!phoneCase)
    if (GameUI* screen = sharedScreen()) phoneCase = screen->phoneCase;
  show(phoneCase, false);
  show(windParticles, false);
  show(shineParticles, false);
  Log::info("Shower: dry");
  // With no spots spotDried never runs, so the finish is started here instead.
  if (waterOverPlane.empty()) {
    show(shineParticles, true);
    invoke("completeState", COMPLETE_DELAY);
  }
}

void GameControllerDryer::Exit() {
  hideMinigame();  // cancels a completion still waiting
  show(gameShower, false);
  shower::loopOn(audioSource.get(), false);
  isActive = false;
  show(windParticles, false);
  // Restored on leaving, so each spot can fade and report again and the count can climb from 0
  // once more.
  for (const auto& spot : waterOverPlane)
    if (ItemBase* item = spot.get()) item->restore();
  show(waterBlock, false);
  shower::putBack(dryer.get(), originDrier);
  driedCount = 0;
  show(shineParticles, false);
}

void GameControllerDryer::touchBegan(int, Vec2 point) {
  isActive = true;
  show(windParticles, true);
  playAudioClip(dryerSound);
  // Turning the loop on only sets a flag, so the clip is started separately just before.
  shower::loopOn(audioSource.get(), true);
  shower::placeAt(dryer.get(), point);
}

void GameControllerDryer::touchMoved(int, Vec2 point) {
  if (isActive) shower::placeAt(dryer.get(), point);
}

// The dryer stays where the finger left it; Exit is what returns it to originDrier.
void GameControllerDryer::touchEnded(int, Vec2) {
  if (!isActive) return;
  show(windParticles, false);
  isActive = false;
  shower::loopOn(audioSource.get(), false);
}

void GameControllerDryer::spotDried() {
  ++driedCount;
  // With 3 spots, the third report makes the count 3 and starts the shine and the 3 s wait.
  if (driedCount == static_cast<int>(waterOverPlane.size())) {
    Log::info("Shower: every spot dried");
    show(shineParticles, true);
    invoke("completeState", COMPLETE_DELAY);
  }
}

}  // namespace vb
