/*
 * Drives the LED strips by swapping lamp sprites in routines that wait between steps. The
 * celebration restarts itself after each pass, while the two running-light sequences start each
 * other, so they go on until stopped by name. The length of leftLeds sets the number of steps for
 * both sides.
 */
#include "game/shell/game_ui.h"

#include "engine/core/log.h"
#include "engine/render/sprite_field.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(GameUI) {
  r.field("block", &GameUI::block)
      .field("panelInfo", &GameUI::panelInfo)
      .field("phoneCase", &GameUI::phoneCase)
      .field("backPanel", &GameUI::backPanel)
      .field("leftLeds", &GameUI::leftLeds)
      .field("rightLeds", &GameUI::rightLeds)
      .field("rightLedsWin", &GameUI::rightLedsWin)
      .field("ledSatates", &GameUI::ledSatates)
      .method("initLedsWin", &GameUI::initLedsWin)
      .method("stopLedsWin", &GameUI::stopLedsWin)
      .method("stopLeds", &GameUI::stopLeds)
      .method("initLeds", &GameUI::initLeds)
      .method("winSecuence", &GameUI::winSecuence)
      .method("ledSecuence1", &GameUI::ledSecuence1)
      .method("ledSecuence2", &GameUI::ledSecuence2);
}

void GameUI::initLedsWin() {
  if (canRun("winSecuence")) startRoutine("winSecuence");
}

void GameUI::stopLedsWin() { stopRoutine("winSecuence"); }

// Both names are stopped because the sequences hand over to each other and either may be running.
void GameUI::stopLeds() {
  stopRoutine("ledSecuence1");
  stopRoutine("ledSecuence2");
}

// With no lamps the sequences would restart each other without ever waiting.
bool GameUI::canRun(const char* sequence) const {
  if (lampCount() > 0 && ledSatates.size() >= 2) return true;
  Log::warning("GameUI '" + object().name() + "': " + sequence + " needs lamps in leftLeds and two ledSatates");
  return false;
}

// Indexes outside the strip are ignored, so a right strip may be shorter than the left one.
// ledSatates is read without a size check, which is why canRun asks for two entries.
void GameUI::setLamp(const std::vector<Handle<SpriteRenderer>>& strip, int index, bool lit) {
  if (index < 0 || index >= static_cast<int>(strip.size())) return;
  if (SpriteRenderer* lamp = strip[index].get()) lamp->sprite = ledSatates[lit ? 1 : 0];
}

void GameUI::allOff() {
  for (const auto* strip : {&leftLeds, &rightLeds, &rightLedsWin})
    for (int i = 0; i < static_cast<int>(strip->size()); ++i) setLamp(*strip, i, false);
}

// With 5 lamps the first pass runs over 0 to 4 and leaves 4 lit, the next runs over 0 to 3 and
// leaves 3 lit, and so on until all are lit. The sixth pass has no steps: the counter reaches 6,
// returns to 0 and the lamps go dark. The counter survives a stop, so a new start continues the
// stack.
Routine GameUI::winSecuence() {
  const int n = lampCount();
  for (int i = 0; i < n - ledCelebrationCounter; ++i) {
    setLamp(leftLeds, i, true);
    setLamp(rightLedsWin, i, true);
    co_await wait(0.15f);
    setLamp(leftLeds, i, false);
    setLamp(rightLedsWin, i, false);
  }
  ++ledCelebrationCounter;
  if (ledCelebrationCounter <= n) {
    setLamp(leftLeds, n - ledCelebrationCounter, true);
    setLamp(rightLedsWin, n - ledCelebrationCounter, true);
  } else {
    ledCelebrationCounter = 0;
    allOff();
  }
  if (canRun("winSecuence")) startRoutine("winSecuence");
}

Routine GameUI::ledSecuence1() {
  const int n = lampCount();
  for (const auto* strip : {&leftLeds, &rightLeds, &leftLeds, &rightLeds}) {
    for (int i = 0; i < n; ++i) {
      setLamp(*strip, i, true);
      co_await wait(0.2f);
      setLamp(*strip, i, false);
    }
  }
  if (canRun("ledSecuence2")) startRoutine("ledSecuence2");
}

Routine GameUI::ledSecuence2() {
  const int n = lampCount();
  for (int step = 0; step < 2 * n; ++step) {
    // Folds the second half back: with 3 lamps the steps light 0, 1, 2, 2, 1, 0, so the far lamp
    // gets two turns in a row.
    int i = step < n ? step : 2 * n - 1 - step;
    setLamp(leftLeds, i, true);
    setLamp(rightLeds, i, true);
    co_await wait(0.4f);
    setLamp(leftLeds, i, false);
    setLamp(rightLeds, i, false);
  }
  if (canRun("ledSecuence1")) startRoutine("ledSecuence1");
}

}  // namespace vb
