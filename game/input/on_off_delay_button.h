#pragma once
// An OnOffButton that switches itself off again `delay` seconds after going on,
// and ignores taps meanwhile.
#include "game/input/on_off_button.h"

namespace vb {

class OnOffDelayButton : public OnOffButton {
  VB_COMPONENT(OnOffDelayButton, OnOffButton)
 public:
  // Seconds the switch stays on.
  float delay = 1;

  // False while the switch waits to go off by itself.
  bool ableToTap = true;

  // Switches on and starts the wait; ignored while waiting.
  void tap() override;
  // Forces the switch off, ready again, and stops the wait.
  void restart() override;
  // Waits `delay` seconds with taps ignored, then switches back.
  Routine reset();
};

}  // namespace vb
