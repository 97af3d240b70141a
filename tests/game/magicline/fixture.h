#pragma once
// The magic line in the shared minigame world, entered the way the hub enters
// it. The drawing rectangle runs from (-8.8, -4.2) to (8.8, 3.4).
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/balloons/balloon.h"
#include "game/minigames/chat/heart.h"
#include "game/minigames/magicline/game_controller_lines.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class LinesTest : public MinigameWorld {
 protected:
  LinesTest() { game = loadMinigameAs<GameControllerLines>("templates/minigames/magicline.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the magic-line template did not load";
    enter();
    frames(1);
  }

  // Down at `from`, `moves` moves along a gentle wave to the right, 0.25 units apart; no lift.
  Vec2 draw(Vec2 from, int moves) {
    down(from);
    Vec2 at = from;
    for (int i = 1; i <= moves; ++i) {
      at = from + Vec2{0.25f * static_cast<float>(i), 0.4f * std::sin(static_cast<float>(i) * 0.5f)};
      move(at);
    }
    return at;
  }
  // A whole line of `moves` points, lifted at its end.
  void line(Vec2 from, int moves) { up(draw(from, moves)); }
  // Runs until the man has arrived, the ending has played and no hearts or balloons are coming.
  void untilIdle() {
    for (int i = 0; i < 60 * 30 && (game->isRunAnimation || game->isRunSecondAnimation); ++i) frames(1);
  }

  bool shown(const Handle<SkeletonAnimation>& who) const { return who->object().activeSelf(); }
  Vec2 positionOf(const Handle<SkeletonAnimation>& who) const { return who->transform().position().xy(); }
  int dropped() const { return static_cast<int>(game->parentDestructible->childCount()); }

  GameControllerLines* game = nullptr;
};

}  // namespace vb::test
