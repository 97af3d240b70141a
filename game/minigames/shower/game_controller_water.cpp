/*
 * Runs the rinsing step of the shower: touches move the nozzle over the foam, each foam item calls
 * foamRinsed when it has faded, and the last one schedules completion. The touch handlers never
 * touch the tube. It is redrawn in the late update from wherever the nozzle and the fixed end
 * stand, so it follows both the finger and the tween that takes the nozzle home. originalPosition,
 * read once in onCreate, is the place every return aims for.
 */
#include "game/minigames/shower/game_controller_water.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/input/touch_handler.h"
#include "game/minigames/shower/shower_parts.h"
#include "game/shell/game_ui.h"

namespace vb {

VB_REFLECT(GameControllerWater) {
  r.field("hose", &GameControllerWater::hose)
      .field("WaterDrop", &GameControllerWater::WaterDrop)
      .field("waterParticles", &GameControllerWater::waterParticles)
      .field("bubbles", &GameControllerWater::bubbles)
      .field("hoseOrigin", &GameControllerWater::hoseOrigin)
      .field("lineRenderer", &GameControllerWater::lineRenderer)
      .field("phoneCase", &GameControllerWater::phoneCase);
}

using shower::show;

void GameControllerWater::onCreate() {
  for (const auto& foam : bubbles)
    if (ItemBase* item = foam.get()) item->setOnCleaned([this] { foamRinsed(); });
  if (bubbles.empty()) logError("has no foam items in 'bubbles': the rinse completes at once");
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerWater::touchBegan);
    handler->touchMoved.add(this, &GameControllerWater::touchMoved);
    handler->touchEnded.add(this, &GameControllerWater::touchEnded);
    handler->SetActive(false);
  }
  // A renderer set in the scene wins over the controller's own; showTube handles the two cases
  // differently.
  if (!lineRenderer) lineRenderer = object().getComponent<LineRenderer>();
  if (LineRenderer* tube = require(lineRenderer, "lineRenderer")) HoseTube::prepare(*tube);
  require(hoseOrigin, "hoseOrigin");
  if (Object* nozzle = require(hose, "hose")) originalPosition = nozzle->transform().position();
}

void GameControllerWater::Init() {
  showMinigame();
  showTube(true);
  isActive = false;
  rinsedCount = 0;
  if (!phoneCase)
    if (GameUI* screen = sharedScreen()) phoneCase = screen->phoneCase;
  show(phoneCase, false);
  show(waterParticles, false);
  // The nozzle goes home before drawTube runs below, so the tube's first shape starts from the
  // resting place.
  shower::putBack(hose.get(), originalPosition);
  // The foam is shown here too, so the rinse opened from the menu has foam to rinse.
  for (const auto& foam : bubbles)
    if (ItemBase* item = foam.get()) {
      // Restoring clears isCleaned, without which foam rinsed on an earlier visit would not report
      // again.
      item->restore();
      item->object().setActive(true);
    }
  drawTube();
  Log::info("Shower: rinse");
  // Without foam there is no foamRinsed call to schedule the completion, so it is done here.
  if (bubbles.empty()) invoke("completeState", COMPLETE_DELAY);
}

void GameControllerWater::Exit() {
  // Also cancels a completion still waiting.
  hideMinigame();
  showTube(false);
  shower::loopOn(audioSource.get(), false);
  isActive = false;
  show(waterParticles, false);
  rinsedCount = 0;
  shower::putBack(hose.get(), originalPosition);
  for (const auto& foam : bubbles)
    if (ItemBase* item = foam.get()) {
      item->restore();
      item->object().setActive(false);
    }
}

void GameControllerWater::onLateUpdate() { drawTube(); }

// Does nothing unless the renderer and both ends exist; the line then keeps the points it had.
void GameControllerWater::drawTube() {
  LineRenderer* tube = lineRenderer.get();
  Object* nozzle = hose.get();
  Object* end = hoseOrigin.get();
  if (tube && nozzle && end) HoseTube::draw(*tube, nozzle->transform().position(), end->transform().position());
}

void GameControllerWater::showTube(bool on) {
  if (LineRenderer* tube = lineRenderer.get()) HoseTube::show(*tube, object(), on);
}

void GameControllerWater::touchBegan(int, Vec2 point) {
  isActive = true;
  // A nozzle caught during its 1.5 s return still has a tween, which would pull it away from the
  // finger.
  if (Object* nozzle = hose.get()) Tween::killTweensOf(nozzle->transform());
  show(waterParticles, true);
  playAudioClip(WaterDrop);
  shower::loopOn(audioSource.get(), true);
  shower::placeAt(hose.get(), point);
}

void GameControllerWater::touchMoved(int, Vec2 point) {
  if (isActive) shower::placeAt(hose.get(), point);
}

void GameControllerWater::touchEnded(int, Vec2 point) {
  if (!isActive) return;
  show(waterParticles, false);
  if (Object* nozzle = hose.get()) {
    // Placed at the lift point first, so the return starts exactly where the finger left.
    shower::placeAt(nozzle, point);
    Tween::moveTo(nozzle->transform(), originalPosition, RETURN_TIME);
  }
  isActive = false;
  shower::loopOn(audioSource.get(), false);
}

void GameControllerWater::foamRinsed() {
  ++rinsedCount;
  // With 6 foam items the sixth report matches. Each item reports once per restore, so the count
  // cannot pass the size within a visit.
  if (rinsedCount == static_cast<int>(bubbles.size())) {
    Log::info("Shower: all the foam rinsed");
    invoke("completeState", COMPLETE_DELAY);
  }
}

}  // namespace vb
