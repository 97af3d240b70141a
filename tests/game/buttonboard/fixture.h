#pragma once
// The button board in the shared minigame world, entered as the hub enters
// it. Touches go to its own dispatcher one report at a time (report), or
// through the platform input (down, up) when the shared touch events matter.
// The loopback output keeps what is heard.
#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/input/touch.h"
#include "game/input/on_off_button.h"
#include "game/input/on_off_delay_button.h"
#include "game/input/touch_handler.h"
#include "game/minigames/buttonboard/game_controller_button_board.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class BoardTest : public MinigameWorld {
 protected:
  BoardTest() { game = loadMinigameAs<GameControllerButtonBoard>("templates/minigames/buttonboard.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the button-board template did not load";
    enter();
    frames(1);
  }

  void report(Vec2 at, TouchPhase phase) { game->touchHandler->dispatch(0, at, phase); }
  // A still touch, a sweep through points, all without frames in between.
  void stillTap(Vec2 at) {
    report(at, TouchPhase::Began);
    report(at, TouchPhase::Ended);
  }
  void sweep(const std::vector<Vec2>& points) {
    report(points.front(), TouchPhase::Began);
    for (std::size_t i = 1; i < points.size(); ++i) report(points[i], TouchPhase::Moved);
    report(points.back(), TouchPhase::Ended);
  }
  // After the start-up wave, with every light off.
  void settle() { seconds(2); }

  Vec2 positionOf(const Handle<Object>& o) const { return o->transform().position().xy(); }
  Vec2 ledAt(std::size_t i) const { return game->ledButtons[i]->transform().position().xy(); }
  bool lit(std::size_t i) const { return game->ledButtons[i]->isIn; }
  int litCount() const {
    int n = 0;
    for (std::size_t i = 0; i < game->ledButtons.size(); ++i) n += lit(i) ? 1 : 0;
    return n;
  }
  Vec2 knob() const { return positionOf(game->perilla); }
  float knobAngle() const { return game->perilla->transform().localEulerAngles().z; }
  // A point on a circle of radius 1 around the knob, at `degrees` counter-clockwise from the right.
  Vec2 aroundKnob(float degrees) const {
    float r = degrees * 3.14159265f / 180;
    return knob() + Vec2{std::cos(r), std::sin(r)};
  }
  // Root mean square of what the loopback mixed over `n` frames.
  float heard(int n) {
    audio->setCapture(true);
    audio->clearCaptured();
    frames(n);
    const std::vector<float>& s = audio->captured();
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    audio->setCapture(false);
    return s.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
  }

  GameControllerButtonBoard* game = nullptr;
};

}  // namespace vb::test
