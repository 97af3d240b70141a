#pragma once
// Jelly slicing in the shared minigame world, entered the way the hub enters it.
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/render/trail_renderer.h"
#include "game/minigames/jellyslicing/finger_knife.h"
#include "game/minigames/jellyslicing/game_controller_fruit_ninja.h"
#include "game/minigames/jellyslicing/jelly.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class SlicingTest : public MinigameWorld {
 protected:
  SlicingTest() { game = loadMinigameAs<GameControllerFruitNinja>("templates/minigames/jellyslicing.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the jelly slicing template did not load";
    enter();
    frames(1);
  }

  // The live jellies (halves included), oldest first.
  std::vector<Jelly*> jellies() const {
    std::vector<Jelly*> out;
    for (const auto& child : game->jellyParent->children())
      if (auto* j = child->getComponent<Jelly>(); j && !child->destroyRequested()) out.push_back(j);
    return out;
  }
  // Splashes on screen.
  int splashes() const {
    int n = 0;
    for (const auto& child : game->jellyParent->children())
      n += !child->getComponent<Jelly>() && !child->destroyRequested() ? 1 : 0;
    return n;
  }
  // A jelly tossed now, copied from the controller's own model as its spawn does.
  Jelly* toss();
  // A jelly of the model held still at a point (no gravity, no toss).
  Jelly* place(Vec2 at);
  Vec2 positionOf(const Jelly& j) const { return j.transform().position().xy(); }
  FingerKnife& blade(int finger) const { return *game->fingerKnifes[static_cast<std::size_t>(finger)]; }

  GameControllerFruitNinja* game = nullptr;
};

}  // namespace vb::test
