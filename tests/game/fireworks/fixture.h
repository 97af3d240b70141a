#pragma once
// The fireworks in the shared minigame world, entered the way the hub enters
// them: the slot's scene (a rocket per finger) or its one-rocket variant. The
// sky runs from (-6.7, 4.5) at the top left to (8.0, -2.8) at the bottom right.
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/vibrator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/fireworks/firework.h"
#include "game/minigames/fireworks/game_controller_firework2.h"
#include "game/minigames/fireworks/game_controller_fireworks.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

inline constexpr const char* kRocketsScene = "templates/minigames/fireworks.json";
inline constexpr const char* kSingleScene = "templates/minigames/fireworks/single.json";

class FireworksWorld : public MinigameWorld {
 protected:
  // A rocket drawn by one finger from `from` up by 2 units in four moves, lifted there; its end point.
  Vec2 rocket(Vec2 from, long long finger = 0) {
    down(from, finger);
    Vec2 at = from;
    for (int i = 1; i <= 4; ++i)
      move(at = from + Vec2{0.1f * static_cast<float>(i), 0.5f * static_cast<float>(i)}, finger);
    up(at, finger);
    return at;
  }
  int vibrations() const { return Vibrator::global().count(); }
  // Ten rockets across the sky, one after the other: the bursts counted after each, the crowd
  // cheering after the fifth and the tenth only, and `applause` (when given) playing then only.
  template <class Game>
  void tenRockets(Game& game, AudioSource* applause) {
    ASSERT_EQ(game.numFireworks, 5);
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(crowdAnimation(game.crowd), "idle") << "before burst " << i;
      if (applause) {
        EXPECT_FALSE(applause->isPlaying()) << "before burst " << i;
      }
      rocket({-4 + 0.8f * static_cast<float>(i), 0});
      const bool cheer = i % 5 == 0;
      EXPECT_EQ(game.fireworksDied, i % 5) << "after burst " << i;
      EXPECT_EQ(crowdAnimation(game.crowd), cheer ? "applause" : "idle") << "after burst " << i;
      if (applause) {
        EXPECT_EQ(applause->isPlaying(), cheer) << "after burst " << i << ": the applause";
      }
      seconds(cheer ? 2.5f : 0.3f);
    }
  }
  std::string crowdAnimation(const Handle<SkeletonAnimation>& crowd) const { return crowd->currentAnimation(0); }
};

class RocketsTest : public FireworksWorld {
 protected:
  RocketsTest() { game = loadMinigameAs<GameControllerFirework2>(kRocketsScene); }
  void SetUp() override {
    ASSERT_TRUE(game) << "the fireworks template did not load";
    enter();
    frames(1);
  }
  // Bursts on show: children of the rockets' holder that are not rockets.
  std::vector<Object*> bursts() const {
    std::vector<Object*> out;
    for (const auto& child : game->fireworksParent->children())
      if (!child->getComponent<Firework>() && !child->destroyRequested()) out.push_back(child.get());
    return out;
  }
  int rocketsOnAir() const {
    int n = 0;
    for (const auto& f : game->fireworks) n += f && f->isActive;
    return n;
  }
  GameControllerFirework2* game = nullptr;
};

class SingleTest : public FireworksWorld {
 protected:
  SingleTest() { game = loadMinigameAs<GameControllerFireworks>(kSingleScene); }
  void SetUp() override {
    ASSERT_TRUE(game) << "the one-rocket fireworks template did not load";
    enter();
    frames(1);
  }
  bool trailShown() const { return game->rastroFirework->object().activeSelf(); }
  bool handShown() const { return game->tutorialHand->activeSelf(); }
  // The bursts playing now.
  int burstsPlaying() const {
    int n = 0;
    for (const auto& b : game->fireworks)
      if (auto* effect = b->child(0)->getComponent<ParticleSystem>(); effect && effect->isPlaying()) ++n;
    return n;
  }
  GameControllerFireworks* game = nullptr;
};

}  // namespace vb::test
