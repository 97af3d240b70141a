#pragma once
// The jelly stretch in the shared minigame world, entered the way the hub
// enters it, with the hint's setting cleared (a first visit).
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/minigames/jellystretch/game_controller_jelly_deform.h"
#include "game/minigames/jellystretch/jelly_deform.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class StretchTest : public MinigameWorld {
 protected:
  StretchTest() {
    SettingsStore::global().deleteKey(GameControllerJellyDeform::kTutoKey);
    game = loadMinigameAs<GameControllerJellyDeform>("templates/minigames/jellystretch.json");
  }
  ~StretchTest() override { SettingsStore::global().deleteKey(GameControllerJellyDeform::kTutoKey); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the jelly stretch template did not load";
    enter();
    frames(1);
    jelly = at("Jelly").getComponent<JellyDeform>();
    ASSERT_TRUE(jelly);
  }

  // A grab at the jelly's centre, moves through `points`, a release at the last one.
  void pull(std::initializer_list<Vec2> points) {
    down({0, 0});
    Vec2 last{0, 0};
    for (Vec2 p : points) move(last = p);
    up(last);
  }
  // A pull of `distance` units towards `degrees` (counter-clockwise from +x), in two moves.
  static Vec2 towards(float degrees, float distance) {
    float r = degrees * kPi / 180.0f;
    return {std::cos(r) * distance, std::sin(r) * distance};
  }

  Transform& jellyTransform() const { return jelly->transform(); }
  Vec2 jellyPosition() const { return jellyTransform().position().xy(); }
  std::string animation() const { return jelly->jellyAnimation->currentAnimation(0); }
  Object& splat(int i) const { return *jelly->particlesJelly->child(static_cast<std::size_t>(i)); }
  int splatsShown() const {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += splat(i).activeSelf() ? 1 : 0;
    return n;
  }
  AudioSource& scream() const { return *jelly->audioClipScream; }
  AudioSource& snore() const { return *jelly->sleep; }

  GameControllerJellyDeform* game = nullptr;
  JellyDeform* jelly = nullptr;
};

}  // namespace vb::test
