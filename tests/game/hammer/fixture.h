#pragma once
// The hammer in the shared minigame world, entered the way the hub enters it,
// with its touch handler switched on.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/platform/vibrator.h"
#include "engine/render/particle_system.h"
#include "game/input/touch_handler.h"
#include "game/minigames/hammer/game_controller_hammer.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class HammerTest : public MinigameWorld {
 protected:
  // Seconds a stroke takes, with a frame of slack per step of its chain.
  static constexpr float kStroke = 0.55f;

  HammerTest() { game = loadMinigameAs<GameControllerHammer>("templates/minigames/hammer.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the hammer template did not load";
    enter();
    seconds(0.25f);  // the touch handler comes on after 0.2 s
  }

  // The live nails of board n, highest first (the order they were made).
  std::vector<Object*> nails(int n) const {
    std::vector<Object*> out;
    for (const auto& child : game->nailsParent[static_cast<std::size_t>(n)]->children())
      if (!child->destroyRequested()) out.push_back(child.get());
    return out;
  }
  // The state a nail shows, 0 (sticking out most) to 3 (flush); -1 when none or several.
  static int state(const Object& nail) {
    int shown = -1;
    for (std::size_t i = 0; i < nail.childCount(); ++i)
      if (nail.child(i)->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown < 0 ? -1 : shown;
  }
  // A world point on the nail's collider in the state it shows.
  static Vec2 on(const Object& nail) {
    const Object* shown = nail.child(static_cast<std::size_t>(state(nail)));
    const Collider* c = shown ? shown->getComponentInChildren<Collider>() : nullptr;
    return c ? c->bounds().center() : nail.transform().position().xy();
  }
  // A tap on the nail, then the whole stroke.
  void strike(const Object& nail) {
    tap(on(nail));
    seconds(kStroke);
  }
  Object& hammer() const { return *game->hammer; }
  bool touchOn() const { return game->touchHandler()->isActive(); }
  Object& board(int n) const { return *game->background->child(static_cast<std::size_t>(n)); }

  GameControllerHammer* game = nullptr;
};

}  // namespace vb::test
