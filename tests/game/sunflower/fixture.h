#pragma once
// The sunflower in the shared minigame world, entered the way the hub enters it.
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/sunflower/game_controller_music_sun_flower.h"
#include "game/minigames/sunflower/petal.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class SunflowerTest : public MinigameWorld {
 protected:
  SunflowerTest() { game = loadMinigameAs<GameControllerMusicSunFlower>("templates/minigames/sunflower.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the sunflower template did not load";
    enter();
    frames(1);
    ASSERT_EQ(game->petals.size(), 12u);
  }

  Petal& petal(int i) const { return *game->petals[static_cast<std::size_t>(i)]; }
  Vec2 at(int i) const { return petal(i).transform().position().xy(); }
  Vec2 centre() const { return game->startPetalsOrigin->transform().position().xy(); }
  // The petal's outward direction in degrees (its rotation + 90).
  float outward(int i) const { return petal(i).startAngle + 90; }
  // A unit vector at `degrees`.
  static Vec2 towards(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }
  Body2D& body(int i) const { return *petal(i).myRigidbody2D; }
  int onAir() const {
    int n = 0;
    for (Petal* p : game->petals) n += p->isOnAir ? 1 : 0;
    return n;
  }
  std::string face() const { return game->sunFlower->currentAnimation(0); }
  // A finger on petal i pulled `distance` towards `degrees`, in `steps` moves; it stays down.
  void pull(int i, float degrees, float distance, int steps = 3) {
    const Vec2 from = at(i);
    down(from);
    for (int k = 1; k <= steps; ++k) move(from + towards(degrees) * (distance * static_cast<float>(k) / steps));
  }

  GameControllerMusicSunFlower* game = nullptr;
};

}  // namespace vb::test
