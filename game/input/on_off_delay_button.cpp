/*
 * Gates the base flip with ableToTap: tap() switches on and starts reset(), which flips back
 * through OnOffButton::tap(), since its own gate is still closed then.
 */
#include "game/input/on_off_delay_button.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(OnOffDelayButton) { r.field("delay", &OnOffDelayButton::delay).method("reset", &OnOffDelayButton::reset); }

void OnOffDelayButton::tap() {
  if (!ableToTap) return;
  OnOffButton::tap();
  startRoutine(reset(), "reset");
}

Routine OnOffDelayButton::reset() {
  ableToTap = false;
  co_await wait(delay);
  OnOffButton::tap();
  ableToTap = true;
}

void OnOffDelayButton::restart() {
  OnOffButton::restart();
  ableToTap = true;
  stopAllRoutines();
}

}  // namespace vb
