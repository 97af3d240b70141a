#pragma once
// The fidget spinner in the shared minigame world, entered as the hub enters
// it. Touches go straight to its own dispatcher, one report at a time.
#include "engine/audio/audio_source.h"
#include "engine/input/touch.h"
#include "game/input/touch_handler.h"
#include "game/minigames/fidgetspinner/game_controller_fidget_spinner.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class SpinnerTest : public MinigameWorld {
 protected:
  SpinnerTest() { game = loadMinigameAs<GameControllerFidgetSpinner>("templates/minigames/fidgetspinner.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the fidget-spinner template did not load";
    enter();
    frames(1);
  }

  void report(Vec2 at, TouchPhase phase) { game->touchHandler->dispatch(0, at, phase); }
  // A touch at a world point, then a frame.
  void press(Vec2 at) {
    report(at, TouchPhase::Began);
    frames(1);
  }
  void slide(Vec2 at) {
    report(at, TouchPhase::Moved);
    frames(1);
  }
  void lift(Vec2 at) {
    report(at, TouchPhase::Ended);
    frames(1);
  }
  // A swipe on the blades right of the centre, straight up (counter-clockwise) or down, of
  // `steps` moves of `step` world units a frame, then let go.
  void swipe(float step, int steps, bool up = true) {
    Vec2 at = centre() + Vec2{2.0f, up ? -1.0f : 1.0f};
    press(at);
    for (int i = 0; i < steps; ++i) {
      at.y += up ? step : -step;
      slide(at);
    }
    lift(at);
  }

  Vec2 centre() const { return game->fidgetSpinner->transform().position().xy(); }
  float angle() const { return game->fidgetSpinner->transform().localEulerAngles().z; }
  AudioSource& hum() const { return *game->fidgetSpinnerAudioSource; }
  bool hintShown() const { return game->tutorialObject->activeSelf(); }

  GameControllerFidgetSpinner* game = nullptr;
};

}  // namespace vb::test
